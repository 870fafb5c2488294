// The global mouse-move hook and taking the foreground, on Wine's virtual
// desktop.
#include "platform/foreground.h"
#include "platform/mouse_hook.h"
#include "platform/windows/foreground_win.h"

#include "Processes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Without MOUSEEVENTF_ABSOLUTE the move is relative. The cursor can travel more or less than 3 by
// 2 pixels, so the tests check only that it left its starting point.
void MoveMouseBy(int dx, int dy) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof input);
}

// The hook starts inactive. After SetActive(true), one move must be reported within 10 s, and the
// last report must equal the real cursor position, which must differ from the start at x = 200.
TEST(MouseHook, ReportsWhereThePointerWentOnlyWhileActive) {
    std::vector<POINT> seen;
    platform::MouseHook hook([&](int x, int y) { seen.push_back({x, y}); });
    EXPECT_FALSE(hook.IsActive());
    ASSERT_TRUE(SetCursorPos(200, 150));

    hook.SetActive(true);
    EXPECT_TRUE(hook.IsActive());
    MoveMouseBy(3, 2);
    ASSERT_TRUE(PumpUntil([&] { return !seen.empty(); }, 10000)) << "no movement reported";
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(seen.back().x, cursor.x);
    EXPECT_EQ(seen.back().y, cursor.y);
    EXPECT_NE(cursor.x, 200);

    // Once the hook is inactive, messages are pumped for 300 ms after a further move and nothing
    // may be reported.
    hook.SetActive(false);
    EXPECT_FALSE(hook.IsActive());
    seen.clear();
    MoveMouseBy(3, 2);
    PumpUntil([] { return false; }, 300);
    EXPECT_TRUE(seen.empty());
}

class Windows : public ::testing::Test {
protected:
    // The class persists for the whole process, so a failed re-registration in a later test does
    // no harm.
    void SetUp() override {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"TabrinoTestWindow";
        RegisterClassW(&windowClass);
    }
    void TearDown() override {
        // Wine waits two seconds for each activated window to go.
        for (HWND window : windows_) DestroyWindow(window);
    }
    // Makes a visible 300x200 popup at (left, 100) and records it so TearDown destroys it.
    HWND Make(int left, DWORD exStyle = 0) {
        HWND window = CreateWindowExW(exStyle, L"TabrinoTestWindow", L"", WS_POPUP | WS_VISIBLE, left, 100, 300, 200,
                                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        windows_.push_back(window);
        return window;
    }

private:
    std::vector<HWND> windows_;
};

// The other window is made foreground first, so the launcher has to take the foreground away from
// it. TakeForeground must neither leave the launcher topmost nor move the pointer.
TEST_F(Windows, ShownWindowTakesTheForegroundAndStaysNormal) {
    HWND other = Make(50);
    HWND launcher = Make(400);
    SetForegroundWindow(other);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == other; }, 5000));
    const POINT before{500, 400};
    ASSERT_TRUE(SetCursorPos(before.x, before.y));

    platform::TakeForeground(reinterpret_cast<platform::WindowHandle>(launcher));
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == launcher; }, 5000));
    EXPECT_FALSE(GetWindowLongW(launcher, GWL_EXSTYLE) & WS_EX_TOPMOST);
    POINT after{};
    GetCursorPos(&after);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
}

TEST_F(Windows, TheCornerClickIsSentOnlyWhereItReachesTheWindow) {
    // One pixel inside the top-left corner of a window whose left edge is at 400 and top at 100.
    const POINT corner{401, 101};
    HWND plain = Make(400);
    PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(platform::detail::ClickLandsOn(plain, corner));

    // The first frame of an animation: only a strip away from the corner shows.
    SetWindowRgn(plain, CreateRectRgn(100, 100, 200, 200), TRUE);
    EXPECT_FALSE(platform::detail::ClickLandsOn(plain, corner));
    SetWindowRgn(plain, nullptr, TRUE);

    // Fully see-through, as a fade starts.
    HWND faded = Make(800, WS_EX_LAYERED);
    SetLayeredWindowAttributes(faded, 0, 0, LWA_ALPHA);
    EXPECT_FALSE(platform::detail::ClickLandsOn(faded, POINT{801, 101}));
    SetLayeredWindowAttributes(faded, 0, 255, LWA_ALPHA);
    EXPECT_TRUE(platform::detail::ClickLandsOn(faded, POINT{801, 101}));

    // Another window above the corner.
    HWND above = Make(300, WS_EX_TOPMOST);
    PumpUntil([] { return false; }, 200);
    EXPECT_FALSE(platform::detail::ClickLandsOn(plain, corner));
    EXPECT_TRUE(platform::detail::ClickLandsOn(above, corner));
}

}  // namespace
