#pragma once
// Put beside a text label: the label shows the text of ID in the current language, in the chosen
// letter case, with the id's font-size factor, and follows every language switch.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace brisvel {

class LocalizedText : public engine::Component {
public:
    enum class TextCase { NormalCase = 0, UpperCase = 1, LowerCase = 2 };
    struct Data {
        std::string key;
        std::string value;
    };

    std::string ID;  // empty: the label is left alone
    TextCase textCase = TextCase::NormalCase;
    std::vector<Data> data;              // placeholder values
    engine::Ref<engine::ui::Text> text;  // found on the same object when not set
    float lastScale = 1;                 // the factor now applied to the label's font size

    void Refresh() { Refresh(-1); }
    // In the language at that index; -1 is the current language.
    void Refresh(int language);

    // Every active LocalizedText of the loaded scenes.
    static void RefreshAll();

protected:
    void OnEnable() override { Refresh(); }
    void Start() override { Refresh(); }
};

}  // namespace brisvel
