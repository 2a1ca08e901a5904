#pragma once
// Opens the link under the finger in the rich-text label on the same object: a <link="id"> part
// whose id is the page's address. Only http and https pages open; anything else is refused with
// a warning line.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace veved {

class RichTextLink : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text;

    // The label finds the link under the pointer; a tap elsewhere never gets here.
    void OpenLink(const std::string& url);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Bind();
    engine::Ref<engine::ui::Text> bound_;
    engine::Event<const std::string&>::Id listener_ = 0;
};

}  // namespace veved
