// A window's modal loop: Run blocks in an event loop of its own until Exit is called. Loops
// nest, the innermost last, and every window can ask which runs innermost: while any runs, a
// top-level window's keys go to the message filter too. Exit before Run, or twice, does nothing.
#pragma once

class QEventLoop;

namespace user {

class Window;

class ModalLoop {
public:
    explicit ModalLoop(Window& window) : window_(window) {}
    ~ModalLoop();
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;

    void Run();
    void Exit();
    bool IsRunning() const { return loop_ != nullptr; }

    // The window whose loop runs innermost; null when none runs.
    static Window* Innermost();

private:
    Window& window_;
    QEventLoop* loop_ = nullptr;
};

}  // namespace user
