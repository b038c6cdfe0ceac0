// In the browser, which has no threads to spare, nobody decodes ahead: a picture decodes its file
// when it is first drawn.
#include "platform/render/detail/picture_decoding.h"

namespace lava {

void HandToWorkers(std::weak_ptr<PictureDecode>) {}

}  // namespace lava
