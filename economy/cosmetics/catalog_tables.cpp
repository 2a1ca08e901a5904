// The catalogue's rows: the four kinds in display order, the reward tables and the
// always-owned items. Kept apart from the operations because it is data.
#include "economy/cosmetics/catalog_tables.h"

#include "economy/cosmetics/cosmetics.h"

namespace veved::catalog {

namespace {

// Splits a packed 0xRRGGBB number into channels from 0 to 1, with alpha fixed at 1. The shifts
// bring each byte down and the mask drops everything above it, so bits 24 to 31 are ignored and an
// alpha byte put there has no effect. For 0x52aeeb the bytes are 82, 174 and 235, which give about
// 0.32, 0.68 and 0.92.
engine::Color Rgb(uint32_t rgb) {
    return {float((rgb >> 16) & 0xff) / 255.f, float((rgb >> 8) & 0xff) / 255.f,
            float(rgb & 0xff) / 255.f, 1.f};
}
// Passes the text on to the parser in Cosmetics, so the rows can use the short name. It serves the
// rows whose colour is written as "#rrggbb" text; the others go through Rgb.
engine::Color HexToColor(const std::string& text) { return Cosmetics::HexToColor(text); }

// Makes one water row. The three flags at the end are all bool and go by position, in the order
// limited, member, bottle, so two swapped values still compile and quietly change how the item is
// classed. For example, false, false, true marks a bottle reward, while true, true, false marks a
// limited member item.
CosmeticVeved W(std::string id, int32_t price, engine::Color color, bool limited, bool member,
                bool bottle) {
    CosmeticVeved w;
    // The id is taken by value and moved, so the row's temporary string is not copied a second
    // time here.
    w.id = std::move(id);
    w.price = price;
    w.color = color;
    w.isLimited = limited;
    w.isVIP = member;
    w.isVevedBottleReward = bottle;
    return w;
}

// Faces in the order sad, happy (the full glass), excited (water has reached it).
CosmeticGlass G(std::string id, int32_t price, std::string resourcesName, engine::Color color,
                std::string sad, std::string happy, std::string excited, bool limited, bool member,
                std::vector<std::string> eating, std::string fxIdle, std::string fxHappy) {
    // The three face names are plain strings in a row, so the compiler cannot catch a wrong order.
    // In most rows the number in the picture's name runs the other way from what one might expect:
    // the "-03" picture is the sad face, "-02" the happy one and "-01" the excited one. From
    // glass-32 on, the number after "face_" plays that part, so "stitch_face_3-01" is sad.
    CosmeticGlass g;
    g.id = std::move(id);
    g.price = price;
    // Separate from the id because several glasses share one picture: glass-02 and glass-03 both
    // use "glass-01" and differ in colour and faces.
    g.resourcesName = std::move(resourcesName);
    g.color = color;
    g.faceSad = std::move(sad);
    g.faceHappy = std::move(happy);
    g.faceExcited = std::move(excited);
    g.isLimited = limited;
    g.isVIP = member;
    // An empty list means the row names no eating faces; only glass-mooncake-goddess fills it,
    // with two pictures.
    g.faceEating = std::move(eating);
    // Both effect names are empty except for glass-vip, so code that reads them has to accept an
    // empty name.
    g.fxIdle = std::move(fxIdle);
    g.fxHappy = std::move(fxHappy);
    return g;
}

// Makes one pencil row. There is no colour argument, because a pencil's look comes from its
// picture alone. The flags are limited, then member, with no bottle flag as W has, so a row copied
// from the waters needs its last value removed.
CosmeticPencil P(std::string id, int32_t price, std::string resourcesName, bool limited,
                 bool member) {
    CosmeticPencil p;
    p.id = std::move(id);
    p.price = price;
    p.resourcesName = std::move(resourcesName);
    p.isLimited = limited;
    p.isVIP = member;
    return p;
}

// Makes one ink row. Inks take no price and no limited or member flag here; what a row records
// instead is an advert flag or a challenge with a target. The three flags go by position as
// advert, shining, rainbow: the first concerns how the ink is obtained, the other two how it
// looks.
CosmeticInk I(std::string id, engine::Color color, bool advert, bool shining, bool rainbow,
              std::string challengeId, int32_t challengeProgress) {
    CosmeticInk i;
    i.id = std::move(id);
    i.color = color;
    i.isRewardedVideo = advert;
    i.isShining = shining;
    i.isRainbow = rainbow;
    // An empty id with a progress of 0 stands for no challenge, as in ink-01 and the advert inks.
    i.challengeId = std::move(challengeId);
    i.challengeProgress = challengeProgress;
    return i;
}

}  // namespace

// Builds the list anew on each call, so changes a caller makes to its copy do not reach later
// calls. Only veved-01 costs 0. The 1000 tier, veved-02 to veved-15, consists of bottle rewards
// except veved-11, which is limited instead, and no row is both. The 10000 tier is limited
// throughout, and veved-vip stands out with 10001 and the member flag, which the three mooncake
// waters also carry. Ids are referred to as text by the reward tables and AlwaysOwned, so renaming
// one here means renaming it there as well.
std::vector<CosmeticVeved> Waters() {
    // clang-format off
    return {
        W("veved-01", 0, Rgb(0x52aeeb), false, false, false),
        W("veved-02", 1000, Rgb(0x94d242), false, false, true),
        W("veved-03", 1000, Rgb(0xffff00), false, false, true),
        W("veved-04", 1000, Rgb(0xfdb13c), false, false, true),
        W("veved-05", 1000, Rgb(0xfd553c), false, false, true),
        W("veved-06", 1000, Rgb(0xb2b3b2), false, false, true),
        W("veved-07", 1000, Rgb(0x343334), false, false, true),
        W("veved-08", 1000, Rgb(0xc64cc3), false, false, true),
        W("veved-09", 1000, Rgb(0xff599f), false, false, true),
        W("veved-10", 1000, Rgb(0xb56e29), false, false, true),
        W("veved-11", 1000, Rgb(0x4f50ff), true, false, false),
        W("veved-12", 1000, Rgb(0x00d4c6), false, false, true),
        W("veved-13", 1000, Rgb(0x009e55), false, false, true),
        W("veved-14", 1000, Rgb(0x9f7aff), false, false, true),
        W("veved-15", 1000, Rgb(0xec4f63), false, false, true),
        W("veved-dracula", 10000, Rgb(0xfb553b), true, false, false),
        W("veved-frankenstein", 10000, Rgb(0x009245), true, false, false),
        W("veved-pumpkin", 10000, Rgb(0xff8e1f), true, false, false),
        W("veved-gingerbread", 10000, Rgb(0xd13e07), true, false, false),
        W("veved-grinch", 10000, Rgb(0x7df224), true, false, false),
        W("veved-rudolph", 10000, Rgb(0xde6d16), true, false, false),
        W("veved-santa", 10000, Rgb(0xff9a4d), true, false, false),
        W("veved-snowman", 10000, Rgb(0xc4e6f5), true, false, false),
        W("veved-cupid", 10000, Rgb(0xfc5376), true, false, false),
        W("veved-valentine", 10000, Rgb(0xed5cc2), true, false, false),
        W("veved-chicken", 10000, Rgb(0xfcee21), true, false, false),
        W("veved-rabbitblack", 10000, Rgb(0x4d4d4d), true, false, false),
        W("veved-rabbitwhite", 10000, Rgb(0xff75ba), true, false, false),
        W("veved-vip", 10001, Rgb(0xfcef4f), true, true, false),
        W("veved-mooncake-boy", 10000, Rgb(0x59cbff), true, true, false),
        W("veved-mooncake-girl", 10000, Rgb(0xffc44d), true, true, false),
        W("veved-mooncake-goddess", 10000, Rgb(0xff90df), true, true, false),
        W("veved-32", 10000, HexToColor("#8e827e"), true, false, false),
        W("veved-33", 10000, HexToColor("#574aff"), true, false, false),
        W("veved-34", 10000, HexToColor("#fbb03b"), true, false, false),
        W("veved-35", 10000, HexToColor("#ff80d8"), true, false, false),
        W("veved-36", 10000, HexToColor("#e02b2b"), true, false, false),
        W("veved-37", 10000, HexToColor("#f7aeff"), true, false, false),
        W("veved-38", 10000, HexToColor("#ff9a4d"), true, false, false),
        W("veved-39", 10000, HexToColor("#c15f1e"), true, false, false),
        W("veved-40", 10000, HexToColor("#fff000"), true, false, false),
        W("veved-41", 10000, HexToColor("#ff6e6e"), true, false, false),
        W("veved-42", 10000, HexToColor("#75d6ff"), true, false, false),
        W("veved-43", 10000, HexToColor("#ffd400"), true, false, false),
        W("veved-44", 10000, HexToColor("#095ace"), true, false, false),
        W("veved-45", 10000, HexToColor("#69b8ff"), true, false, false),
    };
    // clang-format on
}

// Colour and picture work as a pair: every row with a colour other than white uses the shared
// "glass-01" picture, and every row with a picture of its own has white. A new glass with its own
// art should follow the second form. Ids cannot be worked out from a number, as glass-010 has
// three digits while glass-11 has two, and picture names need the same care: the faces of glass-39
// end in "-02" where its neighbours end in "-01". Copy such names exactly.
std::vector<CosmeticGlass> Glasses() {
    // clang-format off
    return {
        G("glass-01", 0, "glass-01", Rgb(0x95a5a6), "emotions_2-03", "emotions_2-02", "emotions_2-01", false, false, {}, "", ""),
        G("glass-02", 5000, "glass-01", Rgb(0xb56d29), "emotions_dog-03", "emotions_dog-02", "emotions_dog-01", false, false, {}, "", ""),
        G("glass-03", 5000, "glass-01", Rgb(0xff8f8f), "emotions_pig-03", "emotions_pig-02", "emotions_pig-01", false, false, {}, "", ""),
        G("glass-04", 5000, "glass-01", Rgb(0xf2f2f2), "emotions_panda-03", "emotions_panda-02", "emotions_panda-01", false, false, {}, "", ""),
        G("glass-05", 2000, "glass-01", Rgb(0x656665), "emotions_cat_1-03", "emotions_cat_1-02", "emotions_cat_1-01", false, false, {}, "", ""),
        G("glass-06", 2000, "glass-01", Rgb(0xffff00), "emotions_cat_2-03", "emotions_cat_2-02", "emotions_cat_2-01", false, false, {}, "", ""),
        G("glass-07", 2000, "glass_color-08", Rgb(0xffffff), "emotions_unicorn-03", "emotions_unicorn-02", "emotions_unicorn-01", true, false, {}, "", ""),
        G("glass-08", 1000, "glass-01", Rgb(0x8c9e9c), "emotions_person_1-03", "emotions_person_1-02", "emotions_person_1-01", false, false, {}, "", ""),
        G("glass-09", 5000, "glass-01", Rgb(0x94a5a5), "emotions_person_2-03", "emotions_person_2-02", "emotions_person_2-01", false, false, {}, "", ""),
        G("glass-010", 1000, "glass-01", Rgb(0xffffff), "emotions_person_3-03", "emotions_person_3-02", "emotions_person_3-01", false, false, {}, "", ""),
        G("glass-11", 2000, "glass-01", Rgb(0xffffff), "emotions_squirrel-03", "emotions_squirrel-02", "emotions_squirrel-01", false, false, {}, "", ""),
        G("glass-dracula", 10000, "glass-01", Rgb(0x4d4d4d), "emotions_dracula-03", "emotions_dracula-02", "emotions_dracula-01", true, false, {}, "", ""),
        G("glass-frankenstein", 10000, "glass_color-10", Rgb(0xffffff), "emotions_frankenstein-03", "emotions_frankenstein-02", "emotions_frankenstein-01", true, false, {}, "", ""),
        G("glass-pumpkin", 10000, "glass_color-09", Rgb(0xffffff), "emotions_pumpkin-03", "emotions_pumpkin-02", "emotions_pumpkin-01", true, false, {}, "", ""),
        G("glass-bird01", 5000, "glass-01", Rgb(0xffff00), "emotions_bird_1-03", "emotions_bird_1-02", "emotions_bird_1-01", false, false, {}, "", ""),
        G("glass-giraffe01", 10000, "glass_color-06", Rgb(0xffffff), "emotions_giraffe-03", "emotions_giraffe-02", "emotions_giraffe-01", false, false, {}, "", ""),
        G("glass-person06", 5000, "glass_color-07", Rgb(0xffffff), "emotions_person_6-03", "emotions_person_6-02", "emotions_person_6-01", false, false, {}, "", ""),
        G("glass-gingerbread", 10000, "glass_color-11", Rgb(0xffffff), "emotions_ginger-03", "emotions_ginger-02", "emotions_ginger-01", true, false, {}, "", ""),
        G("glass-grinch", 10000, "glass_color-12", Rgb(0xffffff), "emotions_grinch-03", "emotions_grinch-02", "emotions_grinch-01", true, false, {}, "", ""),
        G("glass-rudolph", 10000, "glass_color-15", Rgb(0xffffff), "emotions_rudolph-03", "emotions_rudolph-02", "emotions_rudolph-01", true, false, {}, "", ""),
        G("glass-santa", 10000, "glass_color-14", Rgb(0xffffff), "emotions_santa-03", "emotions_santa-02", "emotions_santa-01", true, false, {}, "", ""),
        G("glass-snowman", 10000, "glass_color-13", Rgb(0xffffff), "emotions_snowman-03", "emotions_snowman-02", "emotions_snowman-01", true, false, {}, "", ""),
        G("glass-bear01", 5000, "glass-01", Rgb(0xe69340), "emotions_bear_1-03", "emotions_bear_1-02", "emotions_bear_1-01", false, false, {}, "", ""),
        G("glass-cupid", 10000, "glass_color-16", Rgb(0xffffff), "emotions_cupid-03", "emotions_cupid-02", "emotions_cupid-01", true, false, {}, "", ""),
        G("glass-valentine-0", 10000, "glass_color-18", Rgb(0xffffff), "emotions_boy_val-03", "emotions_boy_val-02", "emotions_boy_val-01", true, false, {}, "", ""),
        G("glass-valentine-1", 10000, "glass_color-17", Rgb(0xffffff), "emotions_girl_val-03", "emotions_girl_val-02", "emotions_girl_val-01", true, false, {}, "", ""),
        G("glass-rabbitblack", 10000, "glass_color-21", Rgb(0xffffff), "emotions_rabbit_black_easter-03", "emotions_rabbit_black_easter-02", "emotions_rabbit_black_easter-01", true, false, {}, "", ""),
        G("glass-rabbitwhite", 10000, "glass_color-20", Rgb(0xffffff), "emotions_rabbit_white_easter-03", "emotions_rabbit_white_easter-02", "emotions_rabbit_white_easter-01", true, false, {}, "", ""),
        G("glass-chicken", 10000, "glass_color-19", Rgb(0xffffff), "emotions_chicken_easter-03", "emotions_chicken_easter-02", "emotions_chicken_easter-01", true, false, {}, "", ""),
        G("glass-vip", 10001, "glass_color-32", Rgb(0xffffff), "emotions_VVIP_1-03", "emotions_VVIP_1-02", "emotions_VVIP_1-01", true, true, {}, "glass-vip-idle", "glass-vip-win"),
        G("glass-mooncake-boy", 10000, "glass_color-36", Rgb(0xffffff), "emotions_mid_autumn_boy-03", "emotions_mid_autumn_boy-02", "emotions_mid_autumn_boy-01", true, false, {}, "", ""),
        G("glass-mooncake-girl", 10000, "glass_color-35", Rgb(0xffffff), "emotions_mid_autumn_girl-03", "emotions_mid_autumn_girl-02", "emotions_mid_autumn_girl-01", true, false, {}, "", ""),
        G("glass-mooncake-goddess", 10000, "glass_color-37", Rgb(0xffffff), "emotions_mid_autumn_goddess-03", "emotions_mid_autumn_goddess-02", "emotions_mid_autumn_goddess-01", true, false, {"emotions_mid_autumn_goddess-05", "emotions_mid_autumn_goddess-04"}, "", ""),
        G("glass-32", 10000, "glass_32", Rgb(0xffffff), "stitch_face_3-01", "stitch_face_2-01", "stitch_face_1-01", true, false, {}, "", ""),
        G("glass-33", 10000, "glass_33", Rgb(0xffffff), "polka_face_3-01", "polka_face_2-01", "polka_face_1-01", true, false, {}, "", ""),
        G("glass-34", 10000, "glass_34", Rgb(0xffffff), "slimy_face_3-01", "slimy_face_2-01", "slimy_face_1-01", true, false, {}, "", ""),
        G("glass-35", 10000, "glass_35", Rgb(0xffffff), "dot_face_3-01", "dot_face_2-01", "dot_face_1-01", true, false, {}, "", ""),
        G("glass-36", 10000, "glass_36", Rgb(0xffffff), "devil_face_3-01", "devil_face_2-01", "devil_face_1-01", true, false, {}, "", ""),
        G("glass-37", 10000, "glass_37", Rgb(0xffffff), "violet_face_3-01", "violet_face_2-01", "violet_face_1-01", true, false, {}, "", ""),
        G("glass-38", 10000, "glass_38", Rgb(0xffffff), "cowboy_face_3-01", "cowboy_face_2-01", "cowboy_face_1-01", true, false, {}, "", ""),
        G("glass-39", 10000, "glass_39", Rgb(0xffffff), "dog_face_3-02", "dog_face_2-02", "dog_face_1-02", true, false, {}, "", ""),
        G("glass-40", 10000, "glass_40", Rgb(0xffffff), "stripes_face_3-01", "stripes_face_2-01", "stripes_face_1-01", true, false, {}, "", ""),
        G("glass-41", 10000, "glass_41", Rgb(0xffffff), "flirty_face_3-01", "flirty_face_2-01", "flirty_face_1-01", true, false, {}, "", ""),
        G("glass-42", 10000, "glass_42", Rgb(0xffffff), "crybaby_face_3-01", "crybaby_face_2-01", "crybaby_face_1-01", true, false, {}, "", ""),
        G("glass-43", 10000, "glass_43", Rgb(0xffffff), "upside_face_3-01", "upside_face_2-01", "upside_face_1-01", true, false, {}, "", ""),
        G("glass-44", 10000, "glass_44", Rgb(0xffffff), "doc_face_3-01", "doc_face_2-01", "doc_face_1-01", true, false, {}, "", ""),
        G("glass-45", 10000, "glass_45", Rgb(0xffffff), "straight_face_3-01", "straight_face_2-01", "straight_face_1-01", true, false, {}, "", ""),
    };
    // clang-format on
}

// The picture's name matches the id only for pencil-01 to pencil-10. The named pencils, from
// pencil-dracula to pencil-mooncake-goddess, use pencil-11 to pencil-26, each once but not in row
// order: frankenstein has 13 and pumpkin, the next row, has 12. From 32 on the id keeps its hyphen
// while the picture takes an underscore, so "pencil-32" shows "pencil_32". Limited does not imply
// a high price, since pencil-07 is limited and, at 400, the cheapest pencil after the free one.
std::vector<CosmeticPencil> Pencils() {
    // clang-format off
    return {
        P("pencil-01", 0, "pencil-01", false, false),
        P("pencil-02", 500, "pencil-02", false, false),
        P("pencil-03", 5000, "pencil-03", false, false),
        P("pencil-04", 2500, "pencil-04", false, false),
        P("pencil-05", 2500, "pencil-05", false, false),
        P("pencil-06", 2500, "pencil-06", false, false),
        P("pencil-07", 400, "pencil-07", true, false),
        P("pencil-08", 500, "pencil-08", false, false),
        P("pencil-09", 5000, "pencil-09", false, false),
        P("pencil-10", 500, "pencil-10", false, false),
        P("pencil-dracula", 10000, "pencil-11", true, false),
        P("pencil-frankenstein", 10000, "pencil-13", true, false),
        P("pencil-pumpkin", 10000, "pencil-12", true, false),
        P("pencil-gingerbread", 10000, "pencil-15", true, false),
        P("pencil-grinch", 10000, "pencil-16", true, false),
        P("pencil-rudolph", 10000, "pencil-14", true, false),
        P("pencil-santa", 10000, "pencil-18", true, false),
        P("pencil-snowman", 10000, "pencil-17", true, false),
        P("pencil-cupid", 10000, "pencil-19", true, false),
        P("pencil-valentine", 10000, "pencil-20", true, false),
        P("pencil-rabbit", 10000, "pencil-22", true, false),
        P("pencil-chicken", 10000, "pencil-21", true, false),
        P("pencil-vip", 10001, "pencil-23", true, true),
        P("pencil-mooncake-boy", 10000, "pencil-25", true, true),
        P("pencil-mooncake-girl", 10000, "pencil-24", true, true),
        P("pencil-mooncake-goddess", 10000, "pencil-26", true, true),
        P("pencil-32", 10000, "pencil_32", true, false),
        P("pencil-33", 10000, "pencil_33", true, false),
        P("pencil-34", 10000, "pencil_34", true, false),
        P("pencil-35", 10000, "pencil_35", true, false),
        P("pencil-36", 10000, "pencil_36", true, false),
        P("pencil-37", 10000, "pencil_37", true, false),
        P("pencil-38", 10000, "pencil_38", true, false),
        P("pencil-39", 10000, "pencil_39", true, false),
        P("pencil-40", 10000, "pencil_40", true, false),
        P("pencil-41", 10000, "pencil_41", true, false),
        P("pencil-42", 10000, "pencil_42", true, false),
        P("pencil-43", 10000, "pencil_43", true, false),
        P("pencil-44", 10000, "pencil_44", true, false),
        P("pencil-45", 10000, "pencil_45", true, false),
    };
    // clang-format on
}

// Each ink has one way in: ink-01 has neither advert nor challenge, the next three have the advert
// flag, and the last four name the "dont_drop" challenge. The shining inks ask for a progress of
// 10 and the rainbow one for 20. The rainbow ink's colour is the same black as ink-01, so drawing
// code has to look at isRainbow and not at the colour alone to tell them apart.
std::vector<CosmeticInk> Inks() {
    // clang-format off
    return {
        I("ink-01", Rgb(0x000000), false, false, false, "", 0),
        I("ink-royal-blue", HexToColor("#095ace"), true, false, false, "", 0),
        I("ink-bright-red", Rgb(0xde2122), true, false, false, "", 0),
        I("ink-bright-purple", Rgb(0x9a00ff), true, false, false, "", 0),
        I("ink-shiny-blue", Rgb(0x324ac8), false, true, false, "dont_drop", 10),
        I("ink-shiny-pink", Rgb(0xff698c), false, true, false, "dont_drop", 10),
        I("ink-shiny-purple", Rgb(0xb900ff), false, true, false, "dont_drop", 10),
        I("ink-rainbow", Rgb(0x000000), false, false, true, "dont_drop", 20),
    };
    // clang-format on
}

// Each row holds three ids in the order water, glass, pencil, with one filled and two empty, so a
// row grants a single item and a reader must skip the empty ones. The twenty rows are the full
// sets 32, 35, 38, 39, 40 and 41, each as glass, pencil, water, followed by the pencil and water
// of 37. The glass of 37 is in ChestRewards. Nothing checks these strings against the catalogue
// when compiling, so a mistyped id would simply match no item.
std::vector<Cosmetics::SpecialReward> BonusLevelRewards() {
    // clang-format off
    return {
        {"", "glass-32", ""},
        {"", "", "pencil-32"},
        {"veved-32", "", ""},
        {"", "glass-35", ""},
        {"", "", "pencil-35"},
        {"veved-35", "", ""},
        {"", "glass-38", ""},
        {"", "", "pencil-38"},
        {"veved-38", "", ""},
        {"", "glass-39", ""},
        {"", "", "pencil-39"},
        {"veved-39", "", ""},
        {"", "glass-40", ""},
        {"", "", "pencil-40"},
        {"veved-40", "", ""},
        {"", "glass-41", ""},
        {"", "", "pencil-41"},
        {"veved-41", "", ""},
        {"", "", "pencil-37"},
        {"veved-37", "", ""}
    };
    // clang-format on
}

// Same row form as BonusLevelRewards: twelve rows for the full sets 33, 34, 42 and 43. No id here
// appears in either of the other two reward tables, so an item moved into this list should be
// taken out of the one it came from if that is to stay true.
std::vector<Cosmetics::SpecialReward> DailyRewards() {
    // clang-format off
    return {
        {"", "glass-33", ""},
        {"", "", "pencil-33"},
        {"veved-33", "", ""},
        {"", "glass-34", ""},
        {"", "", "pencil-34"},
        {"veved-34", "", ""},
        {"", "glass-42", ""},
        {"", "", "pencil-42"},
        {"veved-42", "", ""},
        {"", "glass-43", ""},
        {"", "", "pencil-43"},
        {"veved-43", "", ""}
    };
    // clang-format on
}

// The full set 36 and the glass that completes set 37. With this, the three tables hold 20, 12 and
// 4 rows, which is 36 items: the water, glass and pencil of each number from 32 to 43, each listed
// once. Numbers 44 and 45 are in the catalogue but in none of these tables.
std::vector<Cosmetics::SpecialReward> ChestRewards() {
    // clang-format off
    return {
        {"", "glass-36", ""},
        {"", "", "pencil-36"},
        {"veved-36", "", ""},
        {"", "glass-37", ""}
    };
    // clang-format on
}

// Plain ids of all kinds but ink in one list, so the prefix is what shows the kind. Every item
// here has a price above 0 in its own table, which means price alone does not tell whether an item
// is owned from the start. The reverse holds as well: the free items veved-01, glass-01 and
// pencil-01 are not listed. Most entries are limited items; the exceptions are glass-bird01,
// glass-giraffe01, glass-person06 and glass-bear01.
std::vector<std::string> AlwaysOwned() {
    // Being in a named set does not put an item here: the cupid, chicken and vip items are left
    // out, while the valentine, rabbit and mooncake ones are in. The sets also differ in size, as
    // there are two valentine glasses for one water and one pencil, and one rabbit pencil for two
    // waters and two glasses. Add each id by name and do not assume three to a set.
    return {"veved-dracula",
            "glass-dracula",
            "pencil-dracula",
            "veved-frankenstein",
            "glass-frankenstein",
            "pencil-frankenstein",
            "veved-pumpkin",
            "glass-pumpkin",
            "pencil-pumpkin",
            "veved-gingerbread",
            "glass-gingerbread",
            "pencil-gingerbread",
            "veved-grinch",
            "glass-grinch",
            "pencil-grinch",
            "veved-rudolph",
            "glass-rudolph",
            "pencil-rudolph",
            "veved-santa",
            "glass-santa",
            "pencil-santa",
            "veved-snowman",
            "glass-snowman",
            "pencil-snowman",
            "glass-bird01",
            "glass-giraffe01",
            "glass-person06",
            "glass-bear01",
            "veved-valentine",
            "pencil-valentine",
            "glass-valentine-0",
            "glass-valentine-1",
            "pencil-rabbit",
            "veved-rabbitblack",
            "veved-rabbitwhite",
            "glass-rabbitblack",
            "glass-rabbitwhite",
            "veved-mooncake-boy",
            "veved-mooncake-girl",
            "veved-mooncake-goddess",
            "glass-mooncake-boy",
            "glass-mooncake-girl",
            "glass-mooncake-goddess",
            "pencil-mooncake-boy",
            "pencil-mooncake-girl",
            "pencil-mooncake-goddess"};
}

}  // namespace veved::catalog
