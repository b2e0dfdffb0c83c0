// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The Windows program's test driver, cross-built and run under Wine next to
// it (check_wine.sh). It finds the window by its title and reads back what
// Windows itself knows of it and of its child windows: classes, texts,
// rectangles, visibility, styles, the list's items, the focus, the DPI; and
// the executable's version record and resources. Every check prints one PASS
// or FAIL line; the exit status is the number of failures.
//
//   wine_driver start DPI         the window as it opens; POINT lines for the clicks
//   wine_driver cells N DPI       after a Create of N (0: nothing chosen)
//   wine_driver restore DPI       maximized, then restored: the designed client area,
//                                 nothing moved
//   wine_driver dpichange N DPI   WM_DPICHANGED for DPI sent to the window showing
//                                 the square of order N: everything at its place for DPI
//   wine_driver focus KIND        the focus comes to the control of class KIND
//   wine_driver close             closes the window as its close button does
//   wine_driver reference X Y DPI a button made here in IPAPGothic, to compare pixels
//   wine_driver inkref X Y DPI    the captions drawn whole, to compare pixels (INKREF lines)
//   wine_driver version EXE       the version record and the resources' languages
//   wine_driver clipmark          puts a marker text on the clipboard
//   wine_driver clipboard WHAT    the clipboard holds the marker or the square of order 3
//   wine_driver face NAME         NAME, the face the program said it draws with, is
//                                 an installed face that writes text: no symbol face
//   wine_driver keys EXE          the key table's cases (keycases.h), each typed into
//                                 a fresh run of EXE
//   wine_driver names EXE         what a screen reader gets from a fresh run of EXE: the
//                                 list's label, the announcement and the cells' numbers
//                                 as keys choose and create, and the name changes told
//   wine_driver layout N          after a Create of N (0: nothing chosen), every
//                                 control's and cell's place in the window's client
//                                 area, as front_ends_agree compares them (layout.py)
//
// The expected figures are written out here, from the window's design in
// twips, and converted at DPI: they are not read from the program's sources.
// The texts a screen reader must get are the form's own (texts.h), which
// the Qt window and the web page say too.
#include "keycases.h"
#include "siamese.h"
#include "texts.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace {

int failures = 0;

void check(bool ok, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::fputs(ok ? "PASS: " : "FAIL: ", stdout);
    std::vprintf(format, args);
    std::fputs("\n", stdout);
    va_end(args);
    std::fflush(stdout);
    if (!ok)
        ++failures;
}

std::string utf8(const std::wstring &text)
{
    const int size
        = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

constexpr int kCellId = 1000; // the program's cells are its controls 1001..1225
constexpr int kPool = 225;
constexpr int kThreeDigitCells = 7; // 122 to 224 begin the top row of order 15

struct Twips
{
    int left, top, width, height;
};
constexpr Twips kButton { 9360, 720, 1455, 615 };
constexpr Twips kList { 9480, 1920, 615, 3525 };
constexpr Twips kCell { 960, 840, 495, 495 };
constexpr Twips kTitle { 1680, 0, 3255, 615 };
constexpr Twips kUnit { 10080, 1920, 975, 495 };
constexpr Twips kCredit { 9480, 7200, 1575, 495 };
constexpr int kClientWidth = 4680;
constexpr int kClientHeight = 3195;

int px(int twips, int dpi)
{
    return MulDiv(twips, dpi, 1440);
}

struct Child
{
    HWND window;
    int id;
    std::wstring kind;
    std::wstring text;
    RECT rect; // in the parent's client area
    bool visible;
    LONG style;
};

HWND findWindow(int seconds)
{
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
    for (;;) {
        HWND w = FindWindowW(nullptr, L"Form1");
        if (w && IsWindowVisible(w))
            return w;
        if (GetTickCount64() > deadline)
            return nullptr;
        Sleep(50); // polled against the deadline
    }
}

std::vector<Child> readChildren(HWND parent)
{
    struct Walk
    {
        HWND parent;
        std::vector<Child> found;
    } walk { parent, {} };
    EnumChildWindows(
        parent,
        [](HWND w, LPARAM data) -> BOOL {
            auto *walk = reinterpret_cast<Walk *>(data);
            Child c { w, GetDlgCtrlID(w), {}, {}, {}, IsWindowVisible(w) != FALSE, GetWindowLongW(w, GWL_STYLE) };
            wchar_t buffer[256] {};
            GetClassNameW(w, buffer, 256);
            c.kind = buffer;
            const int length = GetWindowTextLengthW(w);
            std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
            GetWindowTextW(w, text.data(), length + 1);
            text.resize(static_cast<std::size_t>(length));
            c.text = text;
            GetWindowRect(w, &c.rect);
            MapWindowPoints(nullptr, walk->parent, reinterpret_cast<POINT *>(&c.rect), 2);
            walk->found.push_back(c);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    return walk.found;
}

// The children as they stand once nothing moves: each child's place is read
// against the window's client area at its own moment, and on a busy machine
// one control has come out 5 px off in one read of many. Read again until
// two reads 100 ms apart agree, for 10 s at most.
std::vector<Child> children(HWND parent)
{
    std::vector<Child> last = readChildren(parent);
    for (int tries = 0; tries < 100; ++tries) {
        Sleep(100);
        std::vector<Child> now = readChildren(parent);
        const bool same = now.size() == last.size()
            && std::equal(now.begin(), now.end(), last.begin(), [](const Child &a, const Child &b) {
                   return a.window == b.window && std::memcmp(&a.rect, &b.rect, sizeof a.rect) == 0
                       && a.visible == b.visible && a.text == b.text;
               });
        if (same)
            return now;
        last = std::move(now);
    }
    return last;
}

const Child *byId(const std::vector<Child> &all, int id)
{
    for (const Child &c : all)
        if (c.id == id)
            return &c;
    return nullptr;
}

const Child *byText(const std::vector<Child> &all, const wchar_t *kind, const wchar_t *text)
{
    for (const Child &c : all)
        if (_wcsicmp(c.kind.c_str(), kind) == 0 && c.text == text)
            return &c;
    return nullptr;
}

const Child *byKind(const std::vector<Child> &all, const wchar_t *kind)
{
    for (const Child &c : all)
        if (_wcsicmp(c.kind.c_str(), kind) == 0)
            return &c;
    return nullptr;
}

bool at(const Child *c, Twips t, int dpi, bool widerAllowed = false)
{
    if (!c)
        return false;
    const int width = c->rect.right - c->rect.left;
    return c->rect.left == px(t.left, dpi) && c->rect.top == px(t.top, dpi)
        && (widerAllowed ? width >= px(t.width, dpi) : width == px(t.width, dpi))
        && c->rect.bottom - c->rect.top == px(t.height, dpi);
}

std::string describe(const Child *c)
{
    if (!c)
        return "missing";
    char out[160];
    std::snprintf(out, sizeof out, "%s \"%s\" at (%ld, %ld) %ld x %ld%s", utf8(c->kind).c_str(), utf8(c->text).c_str(),
        c->rect.left, c->rect.top, c->rect.right - c->rect.left, c->rect.bottom - c->rect.top,
        c->visible ? "" : ", hidden");
    return out;
}

// The window's DPI and awareness, where the system has them (Windows 10 1607+, Wine).
struct DpiInfo
{
    int dpi;
    int awareness;
};
DpiInfo dpiOf(HWND w)
{
    HMODULE user = GetModuleHandleW(L"user32.dll");
    using GetDpi = UINT(WINAPI *)(HWND);
    using GetContext = HANDLE(WINAPI *)(HWND);
    using GetAwareness = int(WINAPI *)(HANDLE);
    auto getDpi = reinterpret_cast<GetDpi>(reinterpret_cast<void (*)()>(GetProcAddress(user, "GetDpiForWindow")));
    auto getContext = reinterpret_cast<GetContext>(
        reinterpret_cast<void (*)()>(GetProcAddress(user, "GetWindowDpiAwarenessContext")));
    auto getAwareness = reinterpret_cast<GetAwareness>(
        reinterpret_cast<void (*)()>(GetProcAddress(user, "GetAwarenessFromDpiAwarenessContext")));
    return { getDpi ? static_cast<int>(getDpi(w)) : -1,
        (getContext && getAwareness) ? getAwareness(getContext(w)) : -1 };
}

HWND focusOf(HWND w)
{
    GUITHREADINFO info {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(w, nullptr), &info) ? info.hwndFocus : nullptr;
}

// The visible cells are exactly 1..n², in order; and the pool is 1001..1225.
bool shows(const std::vector<Child> &all, int n)
{
    for (int k = 1; k <= kPool; ++k) {
        const Child *c = byId(all, kCellId + k);
        if (!c || c->visible != (k <= n * n))
            return false;
    }
    return true;
}

// Where the window's captions stand on the screen, for reading their pixels
// (check_wine.sh): one RECT line each, "RECT NAME LEFT TOP WIDTH HEIGHT", for
// the controls (button, list, Label3, Label2, Label14), the list's rows but
// the chosen one (item0..item6; the chosen one is drawn highlighted), and
// the cells that show of the top row's first kThreeDigitCells (cell1..).
void printRects(HWND w, const std::vector<Child> &all)
{
    const auto print = [w](const char *name, RECT r) {
        POINT corner { r.left, r.top };
        ClientToScreen(w, &corner);
        std::printf("RECT %s %ld %ld %ld %ld\n", name, corner.x, corner.y, r.right - r.left, r.bottom - r.top);
    };
    for (const auto &[name, id] : { std::pair { "button", 101 }, std::pair { "list", 102 }, std::pair { "Label3", 103 },
             std::pair { "Label2", 104 }, std::pair { "Label14", 105 } })
        if (const Child *c = byId(all, id))
            print(name, c->rect);
    if (const Child *list = byId(all, 102)) {
        const auto chosen = SendMessageW(list->window, LB_GETCURSEL, 0, 0);
        for (int i = 0; i < 7; ++i) {
            RECT row {};
            if (i == chosen
                || SendMessageW(list->window, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&row))
                    == LB_ERR)
                continue;
            MapWindowPoints(list->window, w, reinterpret_cast<POINT *>(&row), 2);
            print(("item" + std::to_string(i)).c_str(), row);
        }
    }
    for (int k = 1; k <= kThreeDigitCells; ++k)
        if (const Child *c = byId(all, kCellId + k); c && c->visible)
            print(("cell" + std::to_string(k)).c_str(), c->rect);
}

int cmdStart(int dpi)
{
    HWND w = findWindow(60);
    check(w != nullptr, "a visible window titled Form1 opens");
    if (!w)
        return failures;
    wchar_t title[64] {};
    GetWindowTextW(w, title, 64);
    check(std::wcscmp(title, L"Form1") == 0, "its title reads \"%s\"", utf8(title).c_str());
    check(IsZoomed(w) != FALSE, "it opens maximized");
    const LONG style = GetWindowLongW(w, GWL_STYLE);
    check((style & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW,
        "the ordinary sizable frame with caption, system menu, minimize and maximize buttons");
    // The setting took: the screen has dpi dots per inch (the window's own
    // DPI, as Wine 8 tells another process, stays 96; Wine 10 tells the
    // monitor's, set when the session began; the geometry below is what
    // shows the program used the screen's).
    HDC screen = GetDC(nullptr);
    const int screenDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const DpiInfo info = dpiOf(w);
    check(screenDpi == dpi, "the screen has %d dpi (LogPixels %d; GetDpiForWindow says %d)", screenDpi, dpi, info.dpi);
    check(info.awareness == 2, "the window is per-monitor DPI aware (awareness %d)", info.awareness);

    const auto all = children(w);
    const Child *button = byKind(all, L"Button");
    const Child *list = byKind(all, L"ListBox");
    std::printf("Command1: %s\nList1: %s\n", describe(button).c_str(), describe(list).c_str());
    check(button && button->text == L"作\u3000成" && button->visible, "Command1 is a visible button captioned 作　成");
    check(at(button, kButton, dpi), "Command1 at (9360, 720) 1455 x 615 twips at %d dpi", dpi);
    check(button && (button->style & 0x0F) == BS_PUSHBUTTON, "Command1 is a push button, not the default button");
    check(button && focusOf(w) == button->window, "Command1 has the focus");
    check(list && list->visible && at(list, kList, dpi), "List1 at (9480, 1920) 615 x 3525 twips at %d dpi", dpi);
    check(list && (list->style & (LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) == 0,
        "List1 takes one selection and is not sorted");
    check(button && list && (button->style & WS_TABSTOP) && (list->style & WS_TABSTOP)
            && GetNextDlgTabItem(w, button->window, FALSE) == list->window
            && GetNextDlgTabItem(w, list->window, FALSE) == button->window,
        "the tab order is Command1, then List1");

    if (list) {
        const wchar_t *expected[] = { L" 3", L" 5", L" 7", L" 9", L"11", L"13", L"15" };
        const auto count = SendMessageW(list->window, LB_GETCOUNT, 0, 0);
        bool same = count == 7;
        std::printf("List1 items:");
        for (int i = 0; i < count && i < 16; ++i) {
            wchar_t item[32] {};
            if (SendMessageW(list->window, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < 32)
                SendMessageW(list->window, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
            std::printf(" \"%s\"", utf8(item).c_str());
            same = same && i < 7 && std::wcscmp(item, expected[i]) == 0;
        }
        std::printf("\n");
        check(same, "List1 holds \" 3\", \" 5\", \" 7\", \" 9\", \"11\", \"13\", \"15\" in that order");
        check(SendMessageW(list->window, LB_GETCURSEL, 0, 0) == LB_ERR, "no item is selected");
        RECT client {};
        GetClientRect(list->window, &client);
        const auto rowHeight = static_cast<int>(SendMessageW(list->window, LB_GETITEMHEIGHT, 0, 0));
        check(rowHeight > 0 && 7 * rowHeight <= client.bottom, "all seven items show (rows of %d px in %ld px)",
            rowHeight, client.bottom);
        for (int i = 0; i < 7 && rowHeight > 0; ++i) {
            POINT p { client.right / 2, rowHeight * i + rowHeight / 2 };
            ClientToScreen(list->window, &p);
            std::printf("POINT item%d %ld %ld\n", i, p.x, p.y);
        }
    }
    if (button) {
        POINT p { (button->rect.left + button->rect.right) / 2, (button->rect.top + button->rect.bottom) / 2 };
        ClientToScreen(w, &p);
        std::printf("POINT button %ld %ld\n", p.x, p.y);
    }
    // A point of the client area that nothing covers, left of the grid's block.
    POINT empty { px(480, dpi), px(3600, dpi) };
    ClientToScreen(w, &empty);
    std::printf("POINT background %ld %ld\n", empty.x, empty.y);

    const Child *title3 = byText(all, L"Static", L"魔\u3000方\u3000陣");
    const Child *unit = byText(all, L"Static", L"マス");
    const Child *credit = byText(all, L"Static", L"by Quenlar");
    std::printf("Label3: %s\nLabel2: %s\nLabel14: %s\n", describe(title3).c_str(), describe(unit).c_str(),
        describe(credit).c_str());
    printRects(w, all);
    check(title3 && title3->visible && at(title3, kTitle, dpi) && (title3->style & SS_TYPEMASK) == SS_CENTER
            && !(title3->style & WS_BORDER),
        "Label3 魔　方　陣 at (1680, 0) 3255 x 615 twips, centred, no border");
    check(unit && unit->visible && at(unit, kUnit, dpi) && (unit->style & SS_TYPEMASK) == SS_LEFT
            && !(unit->style & WS_BORDER),
        "Label2 マス at (10080, 1920) 975 x 495 twips, left aligned, no border");
    check(credit && credit->visible && at(credit, kCredit, dpi, true) && (credit->style & SS_TYPEMASK) == SS_CENTER
            && !(credit->style & WS_BORDER),
        "Label14 by Quenlar at (9480, 7200), 495 twips high, at least 1575 wide, centred, no border");

    int cells = 0;
    for (const Child &c : all)
        cells += (c.id > kCellId && c.id <= kCellId + kPool && _wcsicmp(c.kind.c_str(), L"Static") == 0) ? 1 : 0;
    check(cells == kPool && !byId(all, kCellId + kPool + 1) && !byId(all, kCellId),
        "the pool holds exactly 225 cells (%d), and no cell 226", cells);
    check(shows(all, 1), "only cell 1 shows");
    const Child *first = byId(all, kCellId + 1);
    std::printf("Label1(1): %s\n", describe(first).c_str());
    check(first && at(first, kCell, dpi) && first->text.empty(), "cell 1 is empty at (960, 840) 495 x 495 twips");
    check(first && (first->style & SS_TYPEMASK) == SS_OWNERDRAW && !(first->style & WS_BORDER),
        "cell 1 is drawn by the window, its frame included (check_wine.sh reads its pixels)");
    bool allAtOne = true;
    for (int k = 2; k <= kPool; ++k) {
        const Child *c = byId(all, kCellId + k);
        allAtOne = allAtOne && c && first && std::memcmp(&c->rect, &first->rect, sizeof(RECT)) == 0 && c->text.empty()
            && c->style == (first->style & ~WS_VISIBLE) && !c->visible;
    }
    check(allAtOne, "cells 2 to 225 are hidden, empty copies of cell 1 at its place");
    return failures;
}

// The Siamese squares as published.
constexpr int kSquare3[9] = { 8, 1, 6, 3, 5, 7, 4, 9, 2 };
constexpr int kSquare5[25]
    = { 17, 24, 1, 8, 15, 23, 5, 7, 14, 16, 4, 6, 13, 20, 22, 10, 12, 19, 21, 3, 11, 18, 25, 2, 9 };
constexpr int kTop15[15] = { 122, 139, 156, 173, 190, 207, 224, 1, 18, 35, 52, 69, 86, 103, 120 };

int cmdCells(int n, int dpi)
{
    HWND w = findWindow(30);
    check(w != nullptr, "the window Form1 is there");
    if (!w)
        return failures;
    // The click reaches the program asynchronously: wait until exactly the
    // cells of an order-n square show (none for n = 0).
    const ULONGLONG deadline = GetTickCount64() + 30000;
    std::vector<Child> all = children(w);
    while (!shows(all, n) && GetTickCount64() < deadline) {
        Sleep(50); // polled against the deadline
        all = children(w);
    }
    check(shows(all, n),
        n ? "after a Create of %d, exactly cells 1 to %d show" : "after a Create with nothing chosen, no cell shows", n,
        n * n);
    if (n == 0)
        return failures;

    std::vector<int> values(static_cast<std::size_t>(n * n), 0);
    bool placed = true;
    bool parsed = true;
    std::printf("the %d x %d square read back (caption at left,top of each cell, in pixels):\n", n, n);
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            const int k = c + (r - 1) * n;
            const Child *cell = byId(all, kCellId + k);
            if (!cell) {
                placed = parsed = false;
                continue;
            }
            wchar_t *end = nullptr;
            const long value = std::wcstol(cell->text.c_str(), &end, 10);
            parsed = parsed && !cell->text.empty() && *end == L'\0' && cell->text[0] != L'0' && cell->text[0] != L' ';
            values[static_cast<std::size_t>(k - 1)] = static_cast<int>(value);
            const RECT want { px(kCell.left, dpi) + px(kCell.width, dpi) * (c - 1),
                px(kCell.top, dpi) + px(kCell.height, dpi) * (r - 1), 0, 0 };
            placed = placed && cell->rect.left == want.left && cell->rect.top == want.top
                && cell->rect.right - cell->rect.left == px(kCell.width, dpi)
                && cell->rect.bottom - cell->rect.top == px(kCell.height, dpi);
            std::printf(" %s@%ld,%ld", utf8(cell->text).c_str(), cell->rect.left, cell->rect.top);
        }
        std::printf("\n");
    }
    check(parsed, "every shown cell is captioned with a plain decimal number");
    check(placed, "cell k stands in row (k - 1) / %d + 1 and column (k - 1) mod %d + 1, edge to edge from (960, 840)",
        n, n);
    std::vector<bool> seen(static_cast<std::size_t>(n * n + 1), false);
    bool permutation = true;
    for (int v : values) {
        permutation = permutation && v >= 1 && v <= n * n && !seen[static_cast<std::size_t>(v)];
        if (v >= 1 && v <= n * n)
            seen[static_cast<std::size_t>(v)] = true;
    }
    check(permutation, "the cells hold 1 to %d, each once", n * n);
    const int sum = n * (n * n + 1) / 2;
    bool magic = true;
    int diagonal = 0;
    int anti = 0;
    for (int a = 0; a < n; ++a) {
        int row = 0;
        int column = 0;
        for (int b = 0; b < n; ++b) {
            row += values[static_cast<std::size_t>(a * n + b)];
            column += values[static_cast<std::size_t>(b * n + a)];
        }
        magic = magic && row == sum && column == sum;
        diagonal += values[static_cast<std::size_t>(a * n + a)];
        anti += values[static_cast<std::size_t>(a * n + (n - 1 - a))];
    }
    check(magic && diagonal == sum && anti == sum, "every row, column and diagonal adds up to %d", sum);
    if (n == 3)
        check(std::equal(values.begin(), values.end(), kSquare3), "the rows read 8 1 6 / 3 5 7 / 4 9 2");
    if (n == 5)
        check(std::equal(values.begin(), values.end(), kSquare5), "the square of order 5 is the Siamese one");
    if (n == 15) {
        check(std::equal(values.begin(), values.begin() + 15, kTop15),
            "the top row reads 122 139 156 ... 103 120, the Siamese one");
        printRects(w, all);
    }
    return failures;
}

int cmdRestore(int dpi)
{
    HWND w = findWindow(30);
    check(w != nullptr, "the window Form1 is there");
    if (!w)
        return failures;
    check(IsZoomed(w) != FALSE, "it is maximized before the restore");
    const auto before = children(w);
    // Restored as the caption's restore button does it: the system command,
    // which the window's own thread carries out.
    PostMessageW(w, WM_SYSCOMMAND, SC_RESTORE, 0);
    // The window answers in its own time: wait for the designed size
    // (a wrong one fails once the deadline has passed).
    const ULONGLONG deadline = GetTickCount64() + 20000;
    RECT client {};
    for (;;) {
        GetClientRect(w, &client);
        if (!IsZoomed(w) && client.right == px(kClientWidth, dpi) && client.bottom == px(kClientHeight, dpi))
            break;
        if (GetTickCount64() > deadline)
            break;
        Sleep(50); // polled against the deadline
    }
    check(!IsZoomed(w) && client.right == px(kClientWidth, dpi) && client.bottom == px(kClientHeight, dpi),
        "restored, the client area is 4680 x 3195 twips: %ld x %ld px at %d dpi", client.right, client.bottom, dpi);
    // A child's place is read from the screen and the window's origin, one
    // after the other, while the window manager may still be moving it: the
    // places are read again until they agree, or the deadline has passed.
    const auto unmoved = [&before, w](std::string &moved) {
        const auto after = children(w);
        if (after.size() != before.size()) {
            moved = "the number of child windows";
            return false;
        }
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (std::memcmp(&before[i].rect, &after[i].rect, sizeof(RECT)) != 0) {
                moved = describe(&before[i]) + ", now " + describe(&after[i]);
                return false;
            }
        }
        return true;
    };
    std::string moved;
    bool same = unmoved(moved);
    while (!same && GetTickCount64() < deadline + 10000) {
        Sleep(50); // polled against the deadline
        same = unmoved(moved);
    }
    check(same, "nothing moves when the window is restored%s%s", same ? "" : ": ", moved.c_str());
    return failures;
}

// A change of DPI, as Windows tells a per-monitor aware window that moved to
// a monitor of another DPI: WM_DPICHANGED with the new DPI and the window's
// place for it (here its place now, as for a maximized window). Then every
// control and the cells of order n are where the design puts them at that
// DPI; the RECT lines say where, for reading the captions' pixels.
int cmdDpiChange(int n, int dpi)
{
    HWND w = findWindow(30);
    check(w != nullptr, "the window Form1 is there");
    if (!w)
        return failures;
    RECT suggested {};
    GetWindowRect(w, &suggested);
    // The program reads the message's RECT in its own memory: Wine hands
    // this message's pointer to another process as it is, so the RECT is
    // written there first.
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, owner);
    void *remote = process
        ? VirtualAllocEx(process, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)
        : nullptr;
    const bool written = remote && WriteProcessMemory(process, remote, &suggested, sizeof suggested, nullptr) != FALSE;
    check(written, "the suggested rect is written in the program's memory, for the message to point to");
    DWORD_PTR answer = 0;
    const bool sent = written
        && SendMessageTimeoutW(w, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote),
               SMTO_ABORTIFHUNG, 20000, &answer)
            != 0;
    check(sent, "the window takes WM_DPICHANGED for %d dpi", dpi);
    // Freed once the program has answered (not after a time-out, when it may
    // still read it).
    if (remote && (sent || !written))
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    if (process)
        CloseHandle(process);
    // What it invalidated is painted before the screen is read.
    RedrawWindow(w, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const auto all = children(w);
    RECT now {};
    GetWindowRect(w, &now);
    check(std::memcmp(&now, &suggested, sizeof now) == 0, "it stands where the message suggests");
    const Child *button = byId(all, 101);
    const Child *list = byId(all, 102);
    std::printf("Command1: %s\nList1: %s\n", describe(button).c_str(), describe(list).c_str());
    check(at(button, kButton, dpi) && at(list, kList, dpi) && at(byId(all, 103), kTitle, dpi)
            && at(byId(all, 104), kUnit, dpi) && at(byId(all, 105), kCredit, dpi, true),
        "every control stands at its designed place at %d dpi", dpi);
    const auto cellsPlaced = [&](const std::vector<Child> &cells) {
        bool placed = shows(cells, n);
        for (int k = 1; k <= n * n; ++k) {
            const Child *c = byId(cells, kCellId + k);
            const int column = (k - 1) % n, row = (k - 1) / n;
            placed = placed && c && c->rect.left == px(kCell.left, dpi) + px(kCell.width, dpi) * column
                && c->rect.top == px(kCell.top, dpi) + px(kCell.height, dpi) * row
                && c->rect.right - c->rect.left == px(kCell.width, dpi)
                && c->rect.bottom - c->rect.top == px(kCell.height, dpi);
        }
        return placed;
    };
    // On a busy machine the cells have been read elsewhere right after the
    // message, once in four runs: they are read again until they stand, for
    // 10 s at most.
    bool placed = cellsPlaced(all);
    for (int tries = 0; !placed && tries < 100; ++tries) {
        Sleep(100);
        placed = cellsPlaced(children(w));
    }
    check(placed, "cells 1 to %d show edge to edge from (960, 840) in cells of 495 twips at %d dpi", n * n, dpi);
    RECT rows {};
    if (list)
        GetClientRect(list->window, &rows);
    const auto rowHeight = list ? static_cast<int>(SendMessageW(list->window, LB_GETITEMHEIGHT, 0, 0)) : 0;
    check(rowHeight == rows.bottom / 7, "the list's seven rows share its height (rows of %d px in %ld px)", rowHeight,
        rows.bottom);
    printRects(w, all);
    return failures;
}

// The keyboard focus comes to the control of class kind (Button, ListBox).
int cmdFocus(const wchar_t *kind)
{
    HWND w = findWindow(30);
    check(w != nullptr, "the window Form1 is there");
    if (!w)
        return failures;
    const ULONGLONG deadline = GetTickCount64() + 20000;
    wchar_t name[64] {};
    for (;;) {
        name[0] = L'\0';
        if (HWND focus = focusOf(w); focus && GetParent(focus) == w)
            GetClassNameW(focus, name, 64);
        if (_wcsicmp(name, kind) == 0 || GetTickCount64() > deadline)
            break;
        Sleep(50); // polled against the deadline
    }
    check(_wcsicmp(name, kind) == 0, "the focus is on the %s (found \"%s\")", utf8(kind).c_str(), utf8(name).c_str());
    return failures;
}

int cmdClose()
{
    HWND w = findWindow(30);
    check(w != nullptr && PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0), "the window takes its close command");
    return failures;
}

// Shows a window of the driver's own beside the program's, says READY on
// standard output and serves it until the check kills the driver.
void showUntilKilled(HWND window)
{
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    std::printf("READY\n");
    std::fflush(stdout);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
}

// A push button of Command1's size and caption, made here in IPAPGothic, the
// face the program must draw with under Wine on Debian; the caller compares
// its pixels with the program's button. It also checks, in this process,
// that the face exists and has every glyph the window shows.
int cmdReference(int x, int y, int dpi)
{
    HFONT font = CreateFontW(-MulDiv(18, dpi, 72), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"IPAPGothic");
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    check(std::wcscmp(face, L"IPAPGothic") == 0, "the reference face is installed (got \"%s\")", utf8(face).c_str());
    const wchar_t texts[] = L"作\u3000成魔\u3000方\u3000陣マス 357911315by Quenlar";
    WORD glyphs[64] {};
    const int count = static_cast<int>(std::wcslen(texts));
    const DWORD got = GetGlyphIndicesW(dc, texts, count, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
    bool all = got == static_cast<DWORD>(count);
    for (int i = 0; i < count; ++i)
        all = all && glyphs[i] != 0xFFFF;
    check(all, "it has a glyph for every character the window shows");
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);

    HWND top = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, L"STATIC", L"reference", WS_POPUP,
        x, y, px(kButton.width, dpi), px(kButton.height, dpi), nullptr, nullptr, nullptr, nullptr);
    HWND button = CreateWindowExW(0, L"BUTTON", L"作\u3000成", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0,
        px(kButton.width, dpi), px(kButton.height, dpi), top, nullptr, nullptr, nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    showUntilKilled(top);
    return failures;
}

// --- Captions drawn whole, to compare the window's pixels with ----------------

// A caption as the window must show it: its text in IPAPGothic at the
// designed size and weight (bold ones also in regular, to tell bold from
// regular ink), in the designed colours, on the designed background.
struct Sample
{
    std::string name;
    std::wstring text;
    int points;
    int weight;
    COLORREF ink;
    COLORREF background;
    HFONT font = nullptr;
    RECT box {}; // in the reference window's client area
};
std::vector<Sample> samples;

std::string hex(COLORREF c)
{
    char out[8];
    std::snprintf(out, sizeof out, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return out;
}

LRESULT CALLBACK drawSamples(HWND w, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcW(w, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(w, &paint);
    SetBkMode(dc, TRANSPARENT);
    for (Sample &s : samples) {
        HBRUSH brush = CreateSolidBrush(s.background);
        FillRect(dc, &s.box, brush);
        DeleteObject(brush);
        HGDIOBJ was = SelectObject(dc, s.font);
        SetTextColor(dc, s.ink);
        DrawTextW(dc, s.text.c_str(), static_cast<int>(s.text.size()), &s.box,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
        SelectObject(dc, was);
    }
    EndPaint(w, &paint);
    return 0;
}

// Every caption checked for being drawn whole (the list's items, the top
// row's cells of order 15, the credit line), each in a box with room to
// spare around it, in a window at (x, y) made for dpi; one INKREF line each
// says where it stands on the screen and in which colours:
//   INKREF NAME LEFT TOP WIDTH HEIGHT BACKGROUND INK "TEXT"
// NAME is the program's control (item0..item6, cell1..cell7, button, Label14); its
// twin in regular weight is NAME-regular. A FRAME line gives the colour of
// the frame the window draws around each cell.
int cmdInkReference(int x, int y, int dpi)
{
    const COLORREF white = GetSysColor(COLOR_WINDOW);
    const wchar_t *items[] = { L" 3", L" 5", L" 7", L" 9", L"11", L"13", L"15" };
    for (int i = 0; i < 7; ++i) {
        const std::string name = "item" + std::to_string(i);
        samples.push_back({ name, items[i], 24, FW_BOLD, RGB(255, 0, 255), white });
        samples.push_back({ name + "-regular", items[i], 24, FW_NORMAL, RGB(255, 0, 255), white });
    }
    for (int k = 1; k <= kThreeDigitCells; ++k) {
        const std::string name = "cell" + std::to_string(k);
        const std::wstring number = std::to_wstring(kTop15[k - 1]);
        samples.push_back({ name, number, 12, FW_BOLD, RGB(192, 0, 192), RGB(192, 192, 255) });
        samples.push_back({ name + "-regular", number, 12, FW_NORMAL, RGB(192, 0, 192), RGB(192, 192, 255) });
    }
    samples.push_back({ "button", L"作\u3000成", 18, FW_BOLD, GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNFACE) });
    samples.push_back(
        { "button-regular", L"作\u3000成", 18, FW_NORMAL, GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNFACE) });
    samples.push_back({ "Label14", L"by Quenlar", 18, FW_NORMAL, RGB(0, 128, 128), RGB(192, 255, 255) });

    // Laid out in rows, left to right, within a window 300 pixels wide.
    constexpr int kWidth = 300;
    constexpr int kMargin = 8;
    HDC dc = GetDC(nullptr);
    int left = 0, top = 0, rowHeight = 0;
    for (Sample &s : samples) {
        s.font = CreateFontW(-MulDiv(s.points, dpi, 72), 0, 0, 0, s.weight, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"IPAPGothic");
        HGDIOBJ was = SelectObject(dc, s.font);
        SIZE extent {};
        GetTextExtentPoint32W(dc, s.text.c_str(), static_cast<int>(s.text.size()), &extent);
        TEXTMETRICW metrics {};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, was);
        const int width = extent.cx + 2 * kMargin;
        const int height = metrics.tmHeight + 2 * kMargin;
        if (left > 0 && left + width > kWidth) {
            left = 0;
            top += rowHeight;
            rowHeight = 0;
        }
        s.box = { left, top, left + width, top + height };
        left += width;
        rowHeight = rowHeight > height ? rowHeight : height;
        std::printf("EXTENT %s %ld x %ld\n", s.name.c_str(), extent.cx, metrics.tmHeight);
    }
    ReleaseDC(nullptr, dc);

    WNDCLASSW kind {};
    kind.lpfnWndProc = drawSamples;
    kind.hInstance = GetModuleHandleW(nullptr);
    kind.lpszClassName = L"wine_driver.samples";
    RegisterClassW(&kind);
    HWND shown = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kind.lpszClassName, L"samples",
        WS_POPUP, x, y, kWidth, top + rowHeight, nullptr, nullptr, kind.hInstance, nullptr);
    check(shown != nullptr, "a window of reference captions opens");
    if (!shown)
        return failures;
    // The colour of the cells' frame, which a wide number may cover.
    std::printf("FRAME %s\n", hex(GetSysColor(COLOR_WINDOWFRAME)).c_str());
    for (const Sample &s : samples)
        std::printf("INKREF %s %ld %ld %ld %ld %s %s \"%s\"\n", s.name.c_str(), x + s.box.left, y + s.box.top,
            s.box.right - s.box.left, s.box.bottom - s.box.top, hex(s.background).c_str(), hex(s.ink).c_str(),
            utf8(s.text).c_str());
    showUntilKilled(shown);
    return failures;
}

// --- The clipboard -------------------------------------------------------------

// What the clipboard holds as CF_UNICODETEXT, if anything.
bool clipboardText(std::wstring &text)
{
    if (!OpenClipboard(nullptr))
        return false;
    bool got = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *p = static_cast<const wchar_t *>(GlobalLock(data))) {
            text = p;
            got = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return got;
}

constexpr wchar_t kMarker[] = L"wine_driver's marker";

// Puts the marker text on the clipboard, for a copy that must leave it there.
int cmdClipMark()
{
    // The clipboard takes data from an owner window only.
    HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    bool put = false;
    if (owner && OpenClipboard(owner)) {
        EmptyClipboard();
        const std::size_t bytes = sizeof kMarker;
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
            if (void *p = GlobalLock(memory)) {
                std::memcpy(p, kMarker, bytes);
                GlobalUnlock(memory);
                put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
            }
            if (!put)
                GlobalFree(memory);
        }
        CloseClipboard();
    }
    if (owner)
        DestroyWindow(owner);
    check(put, "the clipboard holds the driver's marker");
    return failures;
}

// The clipboard holds what is expected: "marker" (nothing was copied over
// it; the caller has seen a later key take effect) or "square3" (the square
// of order 3, which the copy puts there in its own time).
int cmdClipboard(const std::wstring &expected)
{
    const bool marker = expected == L"marker";
    const std::wstring want = marker ? std::wstring(kMarker) : std::wstring(L"8\t1\t6\r\n3\t5\t7\r\n4\t9\t2\r\n");
    std::wstring text;
    const ULONGLONG deadline = GetTickCount64() + 20000;
    bool got = clipboardText(text);
    while (!marker && !(got && text == want) && GetTickCount64() < deadline) {
        Sleep(50); // polled against the deadline
        got = clipboardText(text);
    }
    std::wstring shown;
    for (wchar_t c : text)
        shown += c == L'\t' ? L"\\t" : c == L'\r' ? L"\\r" : c == L'\n' ? L"\\n" : std::wstring(1, c);
    check(got && text == want,
        marker ? "with no number in the grid, Ctrl+C leaves the clipboard as it was (it holds \"%s\")"
               : "Ctrl+C puts the square on the clipboard, a row a line, tab-separated (it holds \"%s\")",
        utf8(shown).c_str());
    return failures;
}

// --- The face with no Japanese font installed ----------------------------------

int CALLBACK findFace(const LOGFONTW *font, const TEXTMETRICW *, DWORD, LPARAM found)
{
    auto *wanted = reinterpret_cast<std::pair<std::wstring, BYTE> *>(found);
    if (wanted->first == font->lfFaceName) {
        wanted->second = font->lfCharSet;
        return 0;
    }
    return 1;
}

// The face the program names when no Japanese face is installed: installed,
// not in the symbol character set, drawn as itself when asked for, and no
// taller than twice a 16-pixel request (a mathematical face is over four times).
int cmdFace(const std::wstring &name)
{
    std::pair<std::wstring, BYTE> wanted { name, SYMBOL_CHARSET };
    HDC screen = GetDC(nullptr);
    LOGFONTW any {};
    any.lfCharSet = DEFAULT_CHARSET;
    const bool installed
        = screen && EnumFontFamiliesExW(screen, &any, findFace, reinterpret_cast<LPARAM>(&wanted), 0) == 0;
    check(installed, "\"%s\" is an installed face", utf8(name).c_str());
    check(wanted.second != SYMBOL_CHARSET, "and not a symbol face (character set %d)", int(wanted.second));
    HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, name.c_str());
    wchar_t drawn[LF_FACESIZE] {};
    TEXTMETRICW metrics {};
    if (screen && font) {
        const HGDIOBJ was = SelectObject(screen, font);
        GetTextFaceW(screen, LF_FACESIZE, drawn);
        GetTextMetricsW(screen, &metrics);
        SelectObject(screen, was);
    }
    check(name == drawn, "asked for, it is the face drawn (\"%s\")", utf8(drawn).c_str());
    check(metrics.tmHeight > 0 && metrics.tmHeight <= 32, "a 16-pixel request is %ld pixels tall", metrics.tmHeight);
    if (font)
        DeleteObject(font);
    if (screen)
        ReleaseDC(nullptr, screen);
    return failures;
}

// --- The keys --------------------------------------------------------------------

// One key of the table, down and up, with its modifiers around it, stamped
// with its time.
void typeKey(const keycases::Press &p, DWORD time)
{
    static constexpr std::pair<form::Key, WORD> kVirtualKeys[] {
        { form::Key::Tab, VK_TAB },
        { form::Key::Up, VK_UP },
        { form::Key::Down, VK_DOWN },
        { form::Key::Home, VK_HOME },
        { form::Key::End, VK_END },
        { form::Key::PageUp, VK_PRIOR },
        { form::Key::PageDown, VK_NEXT },
        { form::Key::Space, VK_SPACE },
        { form::Key::Enter, VK_RETURN },
        { form::Key::C, 'C' },
    };
    WORD vk = p.key == form::Key::Digit ? static_cast<WORD>('0' + (p.digit - u'0')) : 0;
    for (const auto &[named, windows] : kVirtualKeys)
        if (p.key == named)
            vk = windows;
    if (vk == 0)
        return;
    std::vector<INPUT> inputs;
    const auto add = [&](WORD key, bool up) {
        INPUT in {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = key;
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        if (key == VK_UP || key == VK_DOWN || key == VK_HOME || key == VK_END || key == VK_PRIOR || key == VK_NEXT)
            in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
        in.ki.time = time;
        inputs.push_back(in);
    };
    if (p.modifiers & form::kShift)
        add(VK_SHIFT, false);
    if (p.modifiers & form::kControl)
        add(VK_CONTROL, false);
    add(vk, false);
    add(vk, true);
    if (p.modifiers & form::kControl)
        add(VK_CONTROL, true);
    if (p.modifiers & form::kShift)
        add(VK_SHIFT, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

HWND windowOf(DWORD process, int seconds)
{
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
    for (;;) {
        HWND w = FindWindowW(nullptr, L"Form1");
        DWORD owner = 0;
        if (w)
            GetWindowThreadProcessId(w, &owner);
        if (w && owner == process && IsWindowVisible(w))
            return w;
        if (GetTickCount64() > deadline)
            return nullptr;
        Sleep(50); // polled against the deadline
    }
}

// Waits until the focus is on `control` of w; false when it is not within 10 s.
bool focusReaches(HWND w, HWND control)
{
    const ULONGLONG deadline = GetTickCount64() + 10000;
    while (focusOf(w) != control) {
        if (GetTickCount64() > deadline)
            return false;
        Sleep(20); // polled against the deadline
    }
    return true;
}

// Starts exe; false, with the system's error, when it cannot.
bool startProgram(const std::wstring &exe, PROCESS_INFORMATION &process, DWORD &error)
{
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    std::wstring line = L"\"" + exe + L"\"";
    // Wine, busy, now and then refuses a start with ERROR_INTERNAL_ERROR
    // before the program runs at all: that start is tried again, twice.
    bool started = false;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)
            != FALSE;
        error = started ? 0 : GetLastError();
        if (error != ERROR_INTERNAL_ERROR)
            break;
    }
    return started;
}

// Closes w as its close button does and waits for its program to end (20 s at most).
void endProgram(HWND w, PROCESS_INFORMATION &process)
{
    if (w)
        PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

// Each case in a fresh run of the program: its choice made with the list's
// own message, the focus moved to the list with Tab where the case starts
// there, the driver's marker on the clipboard before the last key, the keys
// typed at their times. A Tab after them all, which moves the focus to the
// other control, shows that the program has taken every key before it.
int cmdKeys(const std::wstring &exe)
{
    for (const keycases::Case &c : keycases::kCases) {
        if (keycases::needsCommandKey(c))
            continue;
        PROCESS_INFORMATION process {};
        DWORD error = 0;
        if (!startProgram(exe, process, error)) {
            check(false, "%s: the program starts (%s: error %lu)", c.name, utf8(exe).c_str(), error);
            continue;
        }
        HWND w = windowOf(process.dwProcessId, 30);
        HWND button = w ? GetDlgItem(w, 101) : nullptr;
        HWND list = w ? GetDlgItem(w, 102) : nullptr;
        const auto control = [&](form::Control k) { return k == form::Control::Command1 ? button : list; };
        bool ready = w && button && list;
        if (ready) {
            SetForegroundWindow(w);
            ready = focusReaches(w, button); // the first focus
            if (c.chosen != keycases::kNone)
                SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(c.chosen), 0);
            if (ready && c.focused == form::Control::List1) {
                typeKey({ form::Key::Tab }, 0);
                ready = focusReaches(w, list);
            }
        }
        check(ready, "%s: the window opens with the focus on the button, and it reaches %s", c.name,
            c.focused == form::Control::List1 ? "the list" : "the button");
        if (ready) {
            const DWORD start = GetTickCount();
            for (int i = 0; i < c.count; ++i) {
                if (i == c.count - 1)
                    cmdClipMark();
                const keycases::Press &p = c.presses[static_cast<std::size_t>(i)];
                typeKey(p, start + static_cast<DWORD>(p.millis));
            }
            typeKey({ form::Key::Tab }, start + 5000);
            const form::Control other
                = c.focus == form::Control::List1 ? form::Control::Command1 : form::Control::List1;
            const bool taken = focusReaches(w, control(other));
            check(
                taken, "%s: the focus was on %s", c.name, c.focus == form::Control::List1 ? "the list" : "the button");
            const auto chosen = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
            check(chosen == (c.choice == keycases::kNone ? LB_ERR : c.choice), "%s: the choice is row %d (found %d)",
                c.name, c.choice, chosen);
            const std::vector<Child> all = readChildren(w);
            const Child *first = byId(all, kCellId + 1);
            bool made = false;
            if (c.made == keycases::kNoSquare)
                made = first && first->visible && first->text.empty() && shows(all, 1);
            else
                made = shows(all, c.made) && (c.made == 0 || (first && !first->text.empty()));
            check(made, "%s: the grid shows %s", c.name,
                c.made == keycases::kNoSquare ? "its empty cell 1" : (c.made == 0 ? "nothing" : "the square made"));
            std::wstring text;
            const bool copied = clipboardText(text) && text != kMarker;
            check(copied == c.copies, "%s: the square was %scopied", c.name, c.copies ? "" : "not ");
        }
        endProgram(w, process);
    }
    return failures;
}

// --- What a screen reader is told -----------------------------------------------

// The name changes a screen reader hears from the program: its
// EVENT_OBJECT_NAMECHANGE, as an out-of-context WinEvent hook gets them.
struct NameChange
{
    HWND window;
    LONG object;
    LONG child;
};
std::vector<NameChange> nameChanges;

void CALLBACK heardNameChange(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    nameChanges.push_back({ window, object, child });
}

// Whether a name change of window's client object came since the first `since` heard.
bool nameChanged(HWND window, std::size_t since)
{
    for (std::size_t i = since; i < nameChanges.size(); ++i)
        if (window && nameChanges[i].window == window && nameChanges[i].object == OBJID_CLIENT
            && nameChanges[i].child == CHILDID_SELF)
            return true;
    return false;
}

// Serves this thread's messages, which deliver the hook's events, until done() or 10 s have passed.
template<typename Done>
bool serveUntil(Done &&done)
{
    const ULONGLONG deadline = GetTickCount64() + 10000;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        if (done())
            return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline)
            return false;
        MsgWaitForMultipleObjects(
            0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 50)), QS_ALLINPUT);
    }
}

std::wstring textOf(HWND w)
{
    const int length = w ? GetWindowTextLengthW(w) : 0;
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    if (length > 0)
        GetWindowTextW(w, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

bool isStatic(HWND w)
{
    wchar_t kind[32] {};
    return w && GetClassNameW(w, kind, 32) && _wcsicmp(kind, L"Static") == 0;
}

// Shown, but of no size: a screen reader reads it, the window draws nothing of it.
bool unseenLabel(HWND w)
{
    RECT r {};
    return isStatic(w) && IsWindowVisible(w) && GetWindowRect(w, &r) && r.right == r.left && r.bottom == r.top;
}

std::wstring wide(const std::u16string &text)
{
    return std::wstring(text.begin(), text.end());
}

// Keys typed into one run of the program, in a row, from the focus on the
// button and nothing chosen: the order chosen after each step (0: none),
// and the order a Create in it made (0: the grid cleared; kNoSquare: no Create).
struct NameStep
{
    const char *name;
    std::array<keycases::Press, 3> presses;
    int count;
    int chosen;
    int made;
};

constexpr NameStep kNameSteps[] {
    { "Tab to the list", { keycases::press(form::Key::Tab) }, 1, 0, keycases::kNoSquare },
    { "Down chooses 3", { keycases::press(form::Key::Down) }, 1, 3, keycases::kNoSquare },
    { "End chooses 15", { keycases::press(form::Key::End) }, 1, 15, keycases::kNoSquare },
    { "typing 7 chooses 7", { keycases::digit(u'7') }, 1, 7, keycases::kNoSquare },
    { "Ctrl+Space withdraws the choice", { keycases::press(form::Key::Space, form::kControl) }, 1, 0,
        keycases::kNoSquare },
    { "Home and Enter make 3", { keycases::press(form::Key::Home), keycases::press(form::Key::Enter) }, 2, 3, 3 },
    { "typing 1 then 5 and Enter make 15",
        { keycases::digit(u'1'), keycases::digit(u'5', 300), keycases::press(form::Key::Enter) }, 3, 15, 15 },
    { "Ctrl+Space and Enter clear the grid",
        { keycases::press(form::Key::Space, form::kControl), keycases::press(form::Key::Enter) }, 2, 0, 0 },
};

// What a screen reader gets from the window, read from outside as MSAA reads
// it for standard controls: the list's name from the label just before it in
// the child order, the announcer's text after a Create, the cells' numbers,
// and the name changes the program tells for the list and the announcer.
// Each step's keys typed with their times; what follows is waited for (10 s
// at most) and judged against the form's own texts and the Siamese square.
int cmdNames(const std::wstring &exe)
{
    PROCESS_INFORMATION process {};
    DWORD error = 0;
    if (!startProgram(exe, process, error)) {
        check(false, "the program starts (%s: error %lu)", utf8(exe).c_str(), error);
        return failures;
    }
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, heardNameChange,
        process.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
    check(hook != nullptr, "an out-of-context WinEvent hook listens to the program's name changes");
    HWND w = windowOf(process.dwProcessId, 30);
    const std::vector<Child> all = w ? readChildren(w) : std::vector<Child> {};
    const Child *listChild = byKind(all, L"ListBox");
    const Child *buttonChild = byKind(all, L"Button");
    HWND list = listChild ? listChild->window : nullptr;
    HWND button = buttonChild ? buttonChild->window : nullptr;
    bool ready = w && list && button;
    if (ready) {
        SetForegroundWindow(w);
        ready = focusReaches(w, button);
    }
    check(ready, "the window opens with the focus on the button");
    HWND label = list ? GetWindow(list, GW_HWNDPREV) : nullptr;
    const std::wstring unchosen = wide(form::listName(0));
    check(unseenLabel(label) && textOf(label) == unchosen,
        "at the start, the list's label (the window before it) is shown, of no size, and reads \"%s\" (found \"%s\")",
        utf8(unchosen).c_str(), utf8(textOf(label)).c_str());

    int chosen = 0;
    for (const NameStep &step : kNameSteps) {
        if (!ready)
            break;
        const std::size_t since = nameChanges.size();
        const DWORD start = GetTickCount();
        for (int i = 0; i < step.count; ++i) {
            const keycases::Press &p = step.presses[static_cast<std::size_t>(i)];
            typeKey(p, start + static_cast<DWORD>(p.millis));
        }
        const std::wstring name = wide(form::listName(static_cast<std::int16_t>(step.chosen)));
        const bool renamed = step.chosen != chosen;
        chosen = step.chosen;
        const bool created = step.made != keycases::kNoSquare;
        const std::wstring said = created ? wide(form::announcement(static_cast<std::int16_t>(step.made))) : L"";
        // The label that holds the announcement: a static of the window, no cell.
        const auto announcer = [&] {
            for (const Child &c : readChildren(w))
                if (created && isStatic(c.window) && (c.id <= kCellId || c.id > kCellId + kPool) && c.text == said)
                    return c.window;
            return HWND {};
        };
        const auto squareShows = [&] {
            const std::vector<Child> now = readChildren(w);
            bool same = shows(now, step.made);
            for (int k = 1; same && k <= step.made * step.made; ++k) {
                const Child *c = byId(now, kCellId + k);
                const int x = (k - 1) % step.made + 1, y = (k - 1) / step.made + 1;
                same = c && c->text == std::to_wstring(siamese::entry(step.made, x, y));
            }
            return same;
        };
        // Done when everything the step changes has changed; a step that only
        // moves the focus is done when the focus has come to the list.
        serveUntil([&] {
            return textOf(label) == name && (!renamed || nameChanged(list, since))
                && (!created || (nameChanged(announcer(), since) && squareShows())) && focusOf(w) == list;
        });
        check(textOf(label) == name, "%s: the list's label reads \"%s\" (found \"%s\")", step.name, utf8(name).c_str(),
            utf8(textOf(label)).c_str());
        if (renamed)
            check(nameChanged(list, since), "%s: the program tells the list's name change (%zu name changes heard)",
                step.name, nameChanges.size() - since);
        if (!created)
            continue;
        HWND told = announcer();
        check(unseenLabel(told), "%s: a label of no size reads \"%s\"%s", step.name, utf8(said).c_str(),
            told ? (unseenLabel(told) ? "" : " (it has a size, or is hidden)") : " (no label of the window reads it)");
        check(nameChanged(told, since), "%s: the program tells that label's name change", step.name);
        check(squareShows(),
            step.made ? "%s: the cells shown read the Siamese square of order %d" : "%s: no cell shows", step.name,
            step.made);
    }
    if (hook)
        UnhookWinEvent(hook);
    endProgram(w, process);
    return failures;
}

// --- The version record ------------------------------------------------------

struct Node
{
    std::wstring key;
    const BYTE *value;
    WORD valueLength;
    std::vector<Node> children;
};

// One node of the VS_VERSIONINFO tree: wLength, wValueLength, wType, key, value, children.
Node parse(const BYTE *p, const BYTE *end)
{
    Node n {};
    WORD length = 0;
    std::memcpy(&length, p, 2);
    std::memcpy(&n.valueLength, p + 2, 2);
    WORD type = 0;
    std::memcpy(&type, p + 4, 2);
    const BYTE *limit = p + length < end ? p + length : end;
    const BYTE *q = p + 6;
    while (q + 1 < limit) {
        wchar_t ch = 0;
        std::memcpy(&ch, q, 2);
        q += 2;
        if (!ch)
            break;
        n.key += ch;
    }
    auto align = [p](const BYTE *x) { return p + ((x - p + 3) & ~3); };
    q = align(q);
    n.value = q;
    q = align(q + (type == 1 ? n.valueLength * 2 : n.valueLength));
    while (q + 6 <= limit) {
        WORD childLength = 0;
        std::memcpy(&childLength, q, 2);
        if (childLength == 0)
            break;
        n.children.push_back(parse(q, limit));
        q = align(q + childLength);
    }
    return n;
}

std::wstring query(const std::vector<BYTE> &data, const std::wstring &key)
{
    void *value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), (L"\\StringFileInfo\\041104B0\\" + key).c_str(), &value, &length) || !value)
        return L"\x1"; // absent
    return std::wstring(static_cast<const wchar_t *>(value), length ? length - 1 : 0);
}

std::vector<WORD> languages(HMODULE module, const wchar_t *type)
{
    struct Found
    {
        std::vector<WORD> languages;
    } found;
    EnumResourceNamesW(
        module, type,
        [](HMODULE m, LPCWSTR t, LPWSTR name, LONG_PTR data) -> BOOL {
            EnumResourceLanguagesW(
                m, t, name,
                [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR d) -> BOOL {
                    reinterpret_cast<Found *>(d)->languages.push_back(language);
                    return TRUE;
                },
                data);
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&found));
    return found.languages;
}

int cmdVersion(const wchar_t *path)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::vector<BYTE> data(size);
    check(size > 0 && GetFileVersionInfoW(path, 0, size, data.data()), "GetFileVersionInfoW reads a version record");
    if (!size)
        return failures;
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    check(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void **>(&fixed), &length) && fixed
            && fixed->dwSignature == 0xFEEF04BD,
        "VerQueryValueW finds its fixed part");
    if (fixed) {
        std::printf("fixed: file %u.%u.%u.%u, product %u.%u.%u.%u, flags %#lx/%#lx, OS %#lx, type %lu, date %lu.%lu\n",
            HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
            LOWORD(fixed->dwFileVersionLS), HIWORD(fixed->dwProductVersionMS), LOWORD(fixed->dwProductVersionMS),
            HIWORD(fixed->dwProductVersionLS), LOWORD(fixed->dwProductVersionLS), fixed->dwFileFlags,
            fixed->dwFileFlagsMask, fixed->dwFileOS, fixed->dwFileType, fixed->dwFileDateMS, fixed->dwFileDateLS);
        check(fixed->dwFileVersionMS == 0x00010000 && fixed->dwFileVersionLS == 0, "file version 1.0.0.0");
        check(fixed->dwProductVersionMS == 0x00010000 && fixed->dwProductVersionLS == 0, "product version 1.0.0.0");
        check(fixed->dwFileType == VFT_APP && fixed->dwFileFlags == 0 && fixed->dwFileDateMS == 0
                && fixed->dwFileDateLS == 0,
            "an application, with no flags and no date");
    }
    WORD *translation = nullptr;
    check(VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&translation), &length)
            && length == 4 && translation[0] == 0x0411 && translation[1] == 1200,
        "one translation: language 0x0411 (Japanese), code page 1200 (Unicode)");

    const Node root = parse(data.data(), data.data() + data.size());
    std::vector<std::wstring> tables;
    std::vector<std::wstring> keys;
    for (const Node &n : root.children) {
        if (n.key != L"StringFileInfo")
            continue;
        for (const Node &table : n.children) {
            tables.push_back(table.key);
            for (const Node &entry : table.children)
                keys.push_back(entry.key);
        }
    }
    const std::vector<std::wstring> expectedKeys { L"CompanyName", L"ProductName", L"FileVersion", L"ProductVersion",
        L"InternalName", L"OriginalFilename" };
    check(root.key == L"VS_VERSION_INFO" && tables == std::vector<std::wstring> { L"041104B0" },
        "one string table, keyed 041104B0");
    check(keys == expectedKeys,
        "its strings are CompanyName, ProductName, FileVersion, ProductVersion, InternalName, OriginalFilename, in "
        "that order, and no others");
    for (const std::wstring &key : expectedKeys) {
        const std::wstring value = query(data, key);
        std::printf("%s = \"%s\"\n", utf8(key).c_str(), utf8(value).c_str());
        if (key == L"FileVersion" || key == L"ProductVersion")
            check(value == L"1.00", "%s reads 1.00", utf8(key).c_str());
        else
            check(!value.empty() && value != L"\x1", "%s is there and not empty", utf8(key).c_str());
    }

    HMODULE module = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    check(module != nullptr, "the executable loads as a resource file");
    if (!module)
        return failures;
    for (const auto &[type, name] : { std::pair { RT_VERSION, "version" }, std::pair { RT_GROUP_ICON, "icon group" },
             std::pair { RT_ICON, "icon images" }, std::pair { MAKEINTRESOURCEW(24), "manifest" } }) {
        const auto found = languages(module, type);
        bool japanese = !found.empty();
        for (WORD l : found)
            japanese = japanese && l == 0x0411;
        check(japanese, "the %s resources are all in Japanese (0x0411), %zu of them", name, found.size());
    }
    // The icon: 32 x 32 in 2 colours, 32 x 32 in 16 colours, 16 x 16 in 16 colours.
    HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
    const auto *dir = group ? static_cast<const BYTE *>(LockResource(LoadResource(module, group))) : nullptr;
    std::vector<std::array<int, 3>> images;
    if (dir) {
        WORD count = 0;
        std::memcpy(&count, dir + 4, 2);
        for (WORD i = 0; i < count; ++i) {
            const BYTE *e = dir + 6 + 14 * i; // GRPICONDIRENTRY
            WORD bits = 0;
            std::memcpy(&bits, e + 6, 2);
            images.push_back({ e[0] ? e[0] : 256, e[1] ? e[1] : 256, bits });
        }
    }
    check(images == std::vector<std::array<int, 3>> { { 32, 32, 1 }, { 32, 32, 4 }, { 16, 16, 4 } },
        "icon 1 has three images: 32 x 32 in 2 colours, 32 x 32 and 16 x 16 in 16 colours");
    HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    std::string text;
    if (manifest) {
        const auto *p = static_cast<const char *>(LockResource(LoadResource(module, manifest)));
        text.assign(p, SizeofResource(module, manifest));
    }
    check(text.find("PerMonitorV2") != std::string::npos && text.find("true/pm") != std::string::npos,
        "the manifest declares per-monitor DPI awareness");
    FreeLibrary(module);
    return failures;
}

// --- The layout, as front_ends_agree compares it with the Qt window's -------

// One line a control and a cell, in the format tests/support/pelklayout.cpp
// writes for the Qt window (tests/windows/layout.py reads both):
//   control NAME LEFT TOP WIDTH HEIGHT
//   text Label14 WIDTH in "FACE" SIZE px   the credit line's caption, as the
//                                          toolkit measures it
//   cell K LEFT TOP WIDTH HEIGHT shown|hidden "CAPTION"
// Rectangles are in the window's client coordinates, in pixels.
void printLayout(const std::vector<Child> &all)
{
    for (const auto &[name, id] : { std::pair { "Command1", 101 }, std::pair { "List1", 102 },
             std::pair { "Label3", 103 }, std::pair { "Label2", 104 }, std::pair { "Label14", 105 } }) {
        const Child *c = byId(all, id);
        if (!c) {
            std::printf("missing %s\n", name);
            continue;
        }
        std::printf("control %s %ld %ld %ld %ld\n", name, c->rect.left, c->rect.top, c->rect.right - c->rect.left,
            c->rect.bottom - c->rect.top);
    }
    // The credit line's caption measured as GDI measures it, in the face the
    // program draws with here (IPAPGothic: cmdReference) at the credit's
    // designed size, 18 points, regular (the program's own font handle is
    // not this process's to use).
    if (const Child *credit = byId(all, 105)) {
        HDC dc = GetDC(nullptr);
        HFONT font = CreateFontW(-MulDiv(18, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
            FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
            DEFAULT_PITCH | FF_DONTCARE, L"IPAPGothic");
        HGDIOBJ was = SelectObject(dc, font);
        SIZE extent {};
        wchar_t face[LF_FACESIZE] {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        TEXTMETRICW metrics {};
        GetTextMetricsW(dc, &metrics);
        if (GetTextExtentPoint32W(dc, credit->text.c_str(), static_cast<int>(credit->text.size()), &extent))
            std::printf("text Label14 %ld in \"%s\" %ld px\n", extent.cx, utf8(face).c_str(),
                metrics.tmHeight - metrics.tmInternalLeading);
        SelectObject(dc, was);
        ReleaseDC(nullptr, dc);
        DeleteObject(font);
    }
    for (int k = 1; k <= kPool; ++k) {
        const Child *c = byId(all, kCellId + k);
        if (!c) {
            std::printf("missing cell %d\n", k);
            continue;
        }
        std::printf("cell %d %ld %ld %ld %ld %s \"%s\"\n", k, c->rect.left, c->rect.top, c->rect.right - c->rect.left,
            c->rect.bottom - c->rect.top, c->visible ? "shown" : "hidden", utf8(c->text).c_str());
    }
}

int cmdLayout(int n)
{
    HWND w = findWindow(30);
    if (!w) {
        std::printf("missing window Form1\n");
        return 1;
    }
    // The click reaches the program asynchronously: wait until exactly the
    // cells of an order-n square show (none for n = 0), then read once more.
    const ULONGLONG deadline = GetTickCount64() + 30000;
    while (!shows(children(w), n) && GetTickCount64() < deadline)
        Sleep(50); // polled against the deadline
    printLayout(children(w));
    return 0;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    const std::wstring command = argc > 1 ? argv[1] : L"";
    const auto number = [&](int i) { return argc > i ? static_cast<int>(std::wcstol(argv[i], nullptr, 10)) : 0; };
    int result = -1;
    if (command == L"start" && argc == 3)
        result = cmdStart(number(2));
    else if (command == L"cells" && argc == 4)
        result = cmdCells(number(2), number(3));
    else if (command == L"restore" && argc == 3)
        result = cmdRestore(number(2));
    else if (command == L"focus" && argc == 3)
        result = cmdFocus(argv[2]);
    else if (command == L"close" && argc == 2)
        result = cmdClose();
    else if (command == L"reference" && argc == 5)
        result = cmdReference(number(2), number(3), number(4));
    else if (command == L"dpichange" && argc == 4)
        result = cmdDpiChange(number(2), number(3));
    else if (command == L"inkref" && argc == 5)
        result = cmdInkReference(number(2), number(3), number(4));
    else if (command == L"version" && argc == 3)
        result = cmdVersion(argv[2]);
    else if (command == L"clipmark" && argc == 2)
        result = cmdClipMark();
    else if (command == L"clipboard" && argc == 3)
        result = cmdClipboard(argv[2]);
    else if (command == L"face" && argc == 3)
        result = cmdFace(argv[2]);
    else if (command == L"keys" && argc == 3)
        result = cmdKeys(argv[2]);
    else if (command == L"names" && argc == 3)
        result = cmdNames(argv[2]);
    else if (command == L"layout" && argc == 3)
        result = cmdLayout(number(2));
    if (result < 0) {
        std::fputs(
            "usage: wine_driver start DPI | cells N DPI | restore DPI | focus KIND | close | reference X Y DPI | "
            "version EXE | clipmark | clipboard marker|square3 | face NAME | keys EXE | names EXE | layout N\n",
            stderr);
        return 2;
    }
    return result > 0 ? 1 : 0;
}
