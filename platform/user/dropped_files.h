// Files dropped on a window: the local files a drag carries, and the drops the window system
// hands out as HDROP handles for WM_DROPFILES. A drop lives until DragFinish; its handle is a
// number looked up in a table and never reused, so a finished or made-up handle finds nothing
// and the calls on it answer 0.
#pragma once

#include <string>
#include <vector>

#include "platform/user/user.h"

class QMimeData;

namespace user {

// The local files among the dragged URLs, as the file system's bytes, in their order; the
// other URLs are left out.
std::vector<std::string> LocalFiles(const QMimeData& data);

// A drop holding `files`, live until DragFinish.
HDROP NewDrop(std::vector<std::string> files);

}  // namespace user
