/*
 * Reads a sprite's content entry into its fields and draws the sprite as one rectangle in its
 * object's frame. Configure gets a SpriteEntry, parsed by ReadEntry and shared between copies of a
 * template, and lays only the values it gives over the sprite. DrawWorld works the rectangle out
 * anew at each call, so a changed size, pivot or flip shows at the next draw.
 */
#include "platform/render/sprite.h"

#include <optional>

#include "platform/core/log.h"
#include "platform/render/picture.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/services.h"
#include "platform/scene/template.h"

namespace lava {

void Sprite::SetPicture(std::string_view path) {
    picture_ = GetServices().resources->Load<Picture>(path);
}

// A set size wins over the picture's, even a zero one; with neither, the size is Vec2{}.
Vec2 Sprite::Size() const {
    if (size_) return *size_;
    return picture_ ? picture_->NativeSize() : Vec2{};
}

namespace {

// What a sprite's entry gives, each field only when the entry holds a readable value for it:
// the rest stay as the sprite has them.
struct SpriteEntry {
    bool clean = true;  // read without a report
    std::optional<int> sortingOrder;
    bool givesPicture = false;
    std::shared_ptr<Picture> picture;
    std::optional<Vec2> size;
    std::optional<Rgba> colour;
    std::optional<bool> flipX, flipY;
    std::optional<Vec2> pivot;
    bool tile = false;
};

// Read returns nothing to test here, so a rise in the complaint count is what marks a value as
// unreadable. Without that check the untouched T{} would pass for a given value and overwrite the
// sprite's own.
template <class T>
std::optional<T> ReadGiven(const Fields& fields, std::string_view key) {
    if (!fields.Has(key)) return std::nullopt;
    const int complaints = fields.Complaints();
    T value{};
    fields.Read(key, value);
    if (fields.Complaints() != complaints) return std::nullopt;
    return value;
}

std::shared_ptr<SpriteEntry> ReadEntry(const Fields& fields, const SceneObject& owner) {
    auto entry = std::make_shared<SpriteEntry>();
    const int complaints = fields.Complaints();
    entry->sortingOrder = ReadGiven<int>(fields, "sortingOrder");
    std::string_view path;
    fields.Read("picture", path);
    entry->givesPicture = !path.empty();
    if (entry->givesPicture) entry->picture = fields.GetServices().resources->Load<Picture>(path);
    // A size that does not read is taken as none at all.
    if (fields.Has("size")) entry->size = ReadGiven<Vec2>(fields, "size").value_or(Vec2{});
    entry->colour = ReadGiven<Rgba>(fields, "colour");
    entry->flipX = ReadGiven<bool>(fields, "flipX");
    entry->flipY = ReadGiven<bool>(fields, "flipY");
    entry->pivot = ReadGiven<Vec2>(fields, "pivot");
    std::string_view mode;
    fields.Read("drawMode", mode);
    entry->tile = mode == "tile";
    bool known = entry->tile || mode.empty() || mode == "stretch";
    if (!known) Log::Error("sprite on " + owner.Name() + ": drawMode must be stretch or tile");
    // The count was taken before the first read, so a complaint about any field clears the flag.
    // An unknown drawMode is logged directly, not through fields, so it has to be tested
    // separately.
    entry->clean = known && fields.Complaints() == complaints;
    return entry;
}

}  // namespace

void Sprite::Configure(const Fields& fields) {
    // Every copy of a template reads its sprites' entries the same way: the first copy reads
    // each for them all.
    const std::shared_ptr<const SpriteEntry> entry =
        fields.SharedEntryReportingEachCopy<SpriteEntry>(
            [&] { return ReadEntry(fields, Object()); });
    if (entry->sortingOrder) SetSortingOrder(*entry->sortingOrder);
    // Tested by whether a path was given, not by the pointer: a given path whose load yields null
    // still replaces the former picture, and DrawWorld then draws nothing.
    if (entry->givesPicture) picture_ = entry->picture;
    if (entry->size) size_ = entry->size;
    if (entry->colour) colour_ = *entry->colour;
    if (entry->flipX) flipX = *entry->flipX;
    if (entry->flipY) flipY = *entry->flipY;
    if (entry->pivot) pivot = *entry->pivot;
    if (entry->tile) drawMode = DrawMode::Tile;
}

void Sprite::DrawWorld(WorldPass& pass) {
    if (!picture_) return;
    Vec2 size = Size();
    WorldFrame frame = WorldFrame::Of(Object());
    // Turning an axis round mirrors about the pivot, not the picture's middle: with pivot.x 0 and
    // width 2, the picture spans 0 to 2 unflipped and 0 to -2 flipped.
    if (flipX) frame.axisX = -frame.axisX;
    if (flipY) frame.axisY = -frame.axisY;
    // Puts the pivot at the frame's origin: size 4 by 2 with pivot (0.5, 0.5) starts at (-2, -1).
    LocalRect rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    if (drawMode == DrawMode::Tile) {
        Tiling tiling{picture_->NativeSize(), {}};
        pass.PictureRect(frame, *picture_, rect, colour_, &tiling);
    } else {
        pass.PictureRect(frame, *picture_, rect, colour_);
    }
}

}  // namespace lava
