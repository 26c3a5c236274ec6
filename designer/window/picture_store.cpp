/*
 * Caches one picture per image control, keyed by the control's address: update() does the
 * searching, loading and dropping, and pictureOf() only looks up what the last update() left.
 */
#include "designer/window/picture_store.h"

#include "designer/core/media_file.h"
#include "platform/message_box.h"
#include "platform/ui_services.h"

#include <unordered_set>

namespace movalt::designer {

void PictureStore::update(const DialogDocument& document)
{
    std::unordered_set<const TMyControl*> present;
    for (const auto& control : document.controls()) {
        if (control->type != kImage) continue;
        present.insert(control.get());
        const std::string caption = control->caption.value_or("");
        auto known = entries_.find(control.get());
        // A file that was not there is looked for again; one that was found is loaded only once.
        if (known != entries_.end() && known->second.caption == caption && known->second.found) continue;
        Entry entry{caption, {}, false};
        if (const auto found = findImageFile(caption, document.folder())) {
            // Set before loading, so a file that exists but cannot be decoded counts as found: its
            // picture stays null, and later updates skip it without a second message.
            entry.found = true;
            if (!entry.picture.load(QString::fromStdString(*found)))
                platform::ui().messageBox("Unable to load image file", "Error", platform::mb::IconError, nullptr);
        }
        entries_[control.get()] = std::move(entry);
    }
    // Keys are plain addresses; a control that was deleted or is no longer an image loses its
    // entry here.
    std::erase_if(entries_, [&](const auto& entry) { return !present.contains(entry.first); });
}

const QImage* PictureStore::pictureOf(const TMyControl& control) const
{
    const auto known = entries_.find(&control);
    return known == entries_.end() || known->second.picture.isNull() ? nullptr : &known->second.picture;
}

}  // namespace movalt::designer
