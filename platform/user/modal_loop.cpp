/*
 * Keeps one list of the windows whose loops run, in the order they started, so that its last entry
 * is the innermost.
 */
#include "platform/user/modal_loop.h"

#include <QEventLoop>
#include <algorithm>
#include <vector>

namespace user {

namespace {

std::vector<Window*>& Running() {
    static std::vector<Window*> running;
    return running;
}

}  // namespace

ModalLoop::~ModalLoop() {
    std::erase(Running(), &window_);
}

void ModalLoop::Run() {
    QEventLoop loop;
    // Points at a local of Run, hence the reset before Run returns.
    loop_ = &loop;
    Running().push_back(&window_);
    loop.exec(QEventLoop::DialogExec);
    std::erase(Running(), &window_);
    loop_ = nullptr;
}

void ModalLoop::Exit() {
    if (loop_ != nullptr) {
        loop_->exit();
    }
}

Window* ModalLoop::Innermost() {
    return Running().empty() ? nullptr : Running().back();
}

}  // namespace user
