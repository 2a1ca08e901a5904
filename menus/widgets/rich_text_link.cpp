/*
 * Connects the label's link clicks to the page opener. Awake and Start both try to bind, and the
 * first to find a label wins.
 */
#include "menus/widgets/rich_text_link.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "platform/url_opener.h"

namespace veved {

void RichTextLink::OpenLink(const std::string& url) { platform::Url::Open(url); }

void RichTextLink::Bind() {
    // Keeps the second attempt from adding a second listener, which would open each page twice.
    if (bound_) return;
    if (!text) text = gameObject()->GetComponent<engine::ui::Text>();
    auto* label = text.Get();
    if (!label) return;
    engine::Ref<RichTextLink> self(this);
    listener_ = label->onLinkClick.Add([self](const std::string& id) {
        if (auto* link = self.Get()) link->OpenLink(id);
    });
    // Remembered apart from the public text field, so OnDestroy removes the listener from the
    // label that actually holds it.
    bound_ = label;
}

void RichTextLink::Awake() { Bind(); }

// A label added after this component is still found.
void RichTextLink::Start() {
    Bind();
    if (!bound_)
        engine::Log::Warning("RichTextLink on \"" + gameObject()->name + "\" has no label to read");
}

void RichTextLink::OnDestroy() {
    if (auto* label = bound_.Get()) label->onLinkClick.Remove(listener_);
    bound_.Reset();
}

}  // namespace veved
