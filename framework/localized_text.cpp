#include "framework/localized_text.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/fonts.h"
#include "framework/localization.h"

namespace brisvel {

namespace {
// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
float RoundHalfEven(float v) { return std::nearbyint(v); }
}  // namespace

void LocalizedText::Refresh(int language) {
    // Zero or less would divide the size away; such a factor counts as unchanged.
    if (!(lastScale > 0)) lastScale = 1;
    if (ID.empty()) return;
    if (!text) text = gameObject()->GetComponent<engine::ui::Text>();

    Localization::Values values;
    for (const Data& d : data)
        if (!values.emplace(d.key, d.value).second)
            throw LocalizationError("Placeholder value " + d.key + " is given twice for " + ID +
                                    ".");
    const Localization::Values* map = data.empty() ? nullptr : &values;

    if (!Localization::IsReady()) {
        engine::Log::Warning(
            "Localization instance does not exist, please put assign one to an object in the "
            "scene.");
        return;
    }
    std::string shown;
    float scale;
    if (language == -1) {
        shown = map ? Localization::GetText(ID, *map) : Localization::GetText(ID);
        scale = Localization::GetScale(ID);
    } else {
        shown = Localization::GetText(ID, language, map);
        scale = Localization::GetScale(ID, language);
    }
    if (!(scale > 0)) scale = 1;
    if (textCase == TextCase::UpperCase) shown = Localization::ToUpper(shown);
    if (textCase == TextCase::LowerCase) shown = Localization::ToLower(shown);

    engine::ui::Text* label = text.Get();
    if (!label) return;
    label->text = shown;
    // Undo the factor applied last time, then apply this one, so refreshes never compound.
    float base = RoundHalfEven(label->fontSize / lastScale);
    label->fontSize = RoundHalfEven(scale * base);
    lastScale = scale;
}

void LocalizedText::RefreshAll() {
    // One faulty label must not keep the others (or the switch's listeners) from running.
    for (LocalizedText* t : engine::FindAll<LocalizedText>()) {
        try {
            t->Refresh();
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
    }
}

void Localization::RefreshLocalizedLabels() {
    // Han characters take the shapes of the language being read.
    namespace Fonts = engine::ui::Fonts;
    const std::string name = GetCurrentLanguageName();
    if (name == "JA") Fonts::SetHanRegion(Fonts::HanRegion::Japanese);
    if (name == "KO") Fonts::SetHanRegion(Fonts::HanRegion::Korean);
    if (name == "ZH") Fonts::SetHanRegion(Fonts::HanRegion::SimplifiedChinese);
    if (name == "ZH-TW") Fonts::SetHanRegion(Fonts::HanRegion::TraditionalChinese);
    LocalizedText::RefreshAll();
}

}  // namespace brisvel
