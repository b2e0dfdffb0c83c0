// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "pelk.h"

#include "ordertext.h"
#include "uifont.h"
#include "wide.h"

#include <string_view>

namespace {

constexpr wchar_t kClassName[] = L"mahoujin.pelk";
constexpr DWORD kFrameStyle = WS_OVERLAPPEDWINDOW;

// Windows 10 (1607) and later know each window's DPI; before that, the system's.
UINT windowDpi(HWND window)
{
    using GetDpiForWindowFn = UINT(WINAPI *)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow) {
        if (const UINT dpi = getDpiForWindow(window))
            return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : USER_DEFAULT_SCREEN_DPI;
    if (screen)
        ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

// The outer size of a window whose client area is client, at dpi.
SIZE frameSize(SIZE client, UINT dpi)
{
    RECT r { 0, 0, client.cx, client.cy };
    using AdjustFn = BOOL(WINAPI *)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = reinterpret_cast<AdjustFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    if (adjustForDpi)
        adjustForDpi(&r, kFrameStyle, FALSE, 0, dpi);
    else
        AdjustWindowRectEx(&r, kFrameStyle, FALSE, 0);
    return SIZE { r.right - r.left, r.bottom - r.top };
}

HWND makeControl(HWND parent, const wchar_t *kind, const wchar_t *text, DWORD style, int id, DWORD extended = 0)
{
    return CreateWindowExW(extended, kind, text, WS_CHILD | style, 0, 0, 0, 0, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
}

void place(HWND control, RECT r)
{
    SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void setFont(HWND control, HFONT font)
{
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void replace(HFONT &font, HFONT by)
{
    if (font)
        DeleteObject(font);
    font = by;
}

const design::Label *fixedLabel(int id)
{
    switch (id) {
    case Pelk::kLabel3Id:
        return &design::kLabel3;
    case Pelk::kLabel2Id:
        return &design::kLabel2;
    case Pelk::kLabel14Id:
        return &design::kLabel14;
    default:
        return nullptr;
    }
}

DWORD alignment(design::Align a)
{
    return a == design::Align::Centre ? SS_CENTER : SS_LEFT;
}

} // namespace

HWND Pelk::create(HINSTANCE instance)
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
        GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = CreateSolidBrush(win::colour(design::kWindowBackground));
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassExW(&windowClass))
        return nullptr;

    auto *self = new Pelk;
    // WS_EX_CONTROLPARENT: Tab moves between the button and the list.
    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, win::wide(design::kTitle), kFrameStyle,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, self);
    // From WM_NCCREATE on the window owns self: WM_NCDESTROY deletes it, also
    // when the creation fails after that (WM_CREATE returns -1). One that
    // Windows refuses before WM_NCCREATE never held it; the program then ends.
    return window;
}

LRESULT CALLBACK Pelk::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *self = static_cast<Pelk *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        self->pelk = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto *self = reinterpret_cast<Pelk *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = self->handle(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete self;
    }
    return result;
}

LRESULT Pelk::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return build() ? 0 : -1;
    case WM_COMMAND:
        if (LOWORD(wParam) == kCommand1Id && HIWORD(wParam) == BN_CLICKED)
            Create();
        return 0;
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        if (id > kCellId && id <= kCellId + kPoolSize) {
            SetTextColor(dc, win::colour(design::kCell1.text));
            SetBkColor(dc, win::colour(design::kCell1.background));
            return reinterpret_cast<LRESULT>(cellBrush);
        }
        if (const design::Label *label = fixedLabel(id)) {
            // Transparent: the window's background, painted under it, shows through.
            SetTextColor(dc, win::colour(label->text));
            SetBkMode(dc, TRANSPARENT);
            return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        }
        break;
    }
    case WM_CTLCOLORLISTBOX:
        if (reinterpret_cast<HWND>(lParam) == List1) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, win::colour(design::kList1.text));
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        break;
    case WM_ACTIVATE:
        // Like a dialog: the focus comes back to where it was, the button at first.
        if (LOWORD(wParam) == WA_INACTIVE) {
            focus = GetFocus();
        } else {
            SetFocus(focus && IsChild(pelk, focus) ? focus : Command1);
            return 0;
        }
        break;
    case WM_DPICHANGED: {
        const RECT *suggested = reinterpret_cast<const RECT *>(lParam);
        applyDpi(HIWORD(wParam));
        SetWindowPos(pelk, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
            suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        for (HFONT *font : { &buttonFont, &listFont, &cellFont, &titleFont, &unitFont, &creditFont })
            replace(*font, nullptr);
        if (cellBrush)
            DeleteObject(cellBrush);
        break;
    default:
        break;
    }
    return DefWindowProcW(pelk, message, wParam, lParam);
}

bool Pelk::build()
{
    family = uifont::family();
    cellBrush = CreateSolidBrush(win::colour(design::kCell1.background));

    // Creation order is the tab order: Command1, then List1.
    Command1 = makeControl(
        pelk, L"BUTTON", win::wide(design::kCommand1.caption), WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, kCommand1Id);
    List1 = makeControl(
        pelk, L"LISTBOX", L"", WS_VISIBLE | WS_TABSTOP | WS_BORDER | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS, kList1Id);
    if (!Command1 || !List1)
        return false;
    for (const char16_t *item : design::kList1.items)
        SendMessageW(List1, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win::wide(item)));

    Label1[1] = makeControl(pelk, L"STATIC", L"", WS_VISIBLE | WS_BORDER | SS_CENTER | SS_NOPREFIX, kCellId + 1);
    Label3 = makeControl(pelk, L"STATIC", win::wide(design::kLabel3.caption),
        WS_VISIBLE | SS_NOPREFIX | alignment(design::kLabel3.align), kLabel3Id);
    Label2 = makeControl(pelk, L"STATIC", win::wide(design::kLabel2.caption),
        WS_VISIBLE | SS_NOPREFIX | alignment(design::kLabel2.align), kLabel2Id);
    Label14 = makeControl(pelk, L"STATIC", win::wide(design::kLabel14.caption),
        WS_VISIBLE | SS_NOPREFIX | alignment(design::kLabel14.align), kLabel14Id);
    if (!Label1[1] || !Label3 || !Label2 || !Label14)
        return false;

    applyDpi(windowDpi(pelk));
    load();
    return true;
}

// Every designed control at its place, in fonts made for dpi; created cells
// keep their place in the grid, counted in cells from cell 1.
void Pelk::applyDpi(UINT newDpi)
{
    const RECT oldAnchor = placeOf(Label1[1]);
    const int oldPitchX = oldAnchor.right - oldAnchor.left;
    const int oldPitchY = oldAnchor.bottom - oldAnchor.top;
    dpi = newDpi;

    replace(buttonFont, uifont::create(family, design::kCommand1.font, dpi));
    replace(listFont, uifont::create(family, design::kList1.font, dpi));
    replace(cellFont, uifont::create(family, design::kCell1.font, dpi));
    replace(titleFont, uifont::create(family, design::kLabel3.font, dpi));
    replace(unitFont, uifont::create(family, design::kLabel2.font, dpi));
    replace(creditFont, uifont::create(family, design::kLabel14.font, dpi));

    setFont(Command1, buttonFont);
    place(Command1, win::pixels(design::kCommand1.rect, dpi));
    setFont(List1, listFont);
    place(List1, win::pixels(design::kList1.rect, dpi));
    // At 24 pt a scroll bar would leave no room for "15" in the designed
    // width: the rows share the list's height evenly, so all seven show.
    RECT rows {};
    GetClientRect(List1, &rows);
    const auto rowHeight = (rows.bottom - rows.top) / static_cast<int>(design::kList1.items.size());
    if (rowHeight > 0)
        SendMessageW(List1, LB_SETITEMHEIGHT, 0, MAKELPARAM(rowHeight, 0));
    setFont(Label3, titleFont);
    place(Label3, win::pixels(design::kLabel3.rect, dpi));
    setFont(Label2, unitFont);
    place(Label2, win::pixels(design::kLabel2.rect, dpi));

    // The credit line's box is narrower than its text in every Japanese font:
    // it keeps its left edge and is widened to the right just enough.
    RECT credit = win::pixels(design::kLabel14.rect, dpi);
    if (HDC dc = GetDC(Label14)) {
        HGDIOBJ old = SelectObject(dc, creditFont);
        SIZE extent {};
        if (GetTextExtentPoint32W(dc, win::wide(design::kLabel14.caption),
                static_cast<int>(std::u16string_view(design::kLabel14.caption).size()), &extent)
            && credit.left + extent.cx > credit.right)
            credit.right = credit.left + extent.cx;
        SelectObject(dc, old);
        ReleaseDC(Label14, dc);
    }
    setFont(Label14, creditFont);
    place(Label14, credit);

    const RECT anchor = win::pixels(design::kCell1.rect, dpi);
    for (std::int16_t k = 1; k <= kPoolSize; ++k) {
        HWND c = cell(k);
        if (!c)
            continue;
        setFont(c, cellFont);
        RECT r = anchor;
        if (k > 1 && oldPitchX > 0 && oldPitchY > 0) {
            const RECT was = placeOf(c);
            OffsetRect(&r, (anchor.right - anchor.left) * ((was.left - oldAnchor.left) / oldPitchX),
                (anchor.bottom - anchor.top) * ((was.top - oldAnchor.top) / oldPitchY));
        }
        place(c, r);
    }
    InvalidateRect(pelk, nullptr, TRUE);
}

void Pelk::load()
{
    Order = square::kMaxOrder;
    for (std::int16_t k = 2; k <= Order * Order; ++k)
        Label1[static_cast<std::size_t>(k)] = makeCell(k);

    // The restored window's client area as designed, at this DPI; the system
    // chose where it goes.
    const RECT client = win::pixels(design::kClientArea, dpi);
    const SIZE outer = frameSize({ client.right - client.left, client.bottom - client.top }, dpi);
    SetWindowPos(pelk, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A hidden copy of cell 1: its class, styles, place, size and font.
HWND Pelk::makeCell(std::int16_t k)
{
    HWND first = Label1[1];
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(first, GWL_STYLE)) & ~WS_VISIBLE;
    const RECT r = placeOf(first);
    HWND c = CreateWindowExW(static_cast<DWORD>(GetWindowLongPtrW(first, GWL_EXSTYLE)), L"STATIC", L"", style, r.left,
        r.top, r.right - r.left, r.bottom - r.top, pelk, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCellId + k)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(pelk, GWLP_HINSTANCE)), nullptr);
    if (c)
        SendMessageW(c, WM_SETFONT, SendMessageW(first, WM_GETFONT, 0, 0), FALSE);
    return c;
}

HWND Pelk::cell(int k) const
{
    return (k >= 1 && k <= kPoolSize) ? Label1[static_cast<std::size_t>(k)] : nullptr;
}

// A control's rectangle in the window's client coordinates.
RECT Pelk::placeOf(HWND control) const
{
    RECT r {};
    if (control && GetWindowRect(control, &r))
        MapWindowPoints(nullptr, pelk, reinterpret_cast<POINT *>(&r), 2);
    return r;
}

void Pelk::Create()
{
    // 1. Hide the previous square (all 225 cells before the first Create).
    for (std::int16_t k = 1; k <= Order * Order; ++k)
        ShowWindow(cell(k), SW_HIDE);

    // 2. Read the order; no selection gives 0.
    std::u16string text;
    const LRESULT selected = SendMessageW(List1, LB_GETCURSEL, 0, 0);
    if (selected != LB_ERR) {
        const LRESULT length = SendMessageW(List1, LB_GETTEXTLEN, static_cast<WPARAM>(selected), 0);
        if (length > 0 && length < 16) {
            text.resize(static_cast<std::size_t>(length) + 1);
            SendMessageW(List1, LB_GETTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data()));
            text.resize(static_cast<std::size_t>(length));
        }
    }
    Order = design::orderFromText(text);
    const std::int16_t n = Order;

    // 3. Lay out cells 2..n² in an n × n block anchored at cell 1, which never moves.
    for (std::int16_t j = 1; j <= n; ++j) {
        for (std::int16_t i = 1; i <= n; ++i) {
            const auto k = static_cast<std::int16_t>(i + (j - 1) * n);
            if (k > 1) {
                HWND c = cell(k);
                ShowWindow(c, SW_SHOWNA);
                const RECT anchor = placeOf(cell(1));
                SetWindowPos(c, nullptr, anchor.left + (anchor.right - anchor.left) * (i - 1),
                    anchor.top + (anchor.bottom - anchor.top) * (j - 1), 0, 0,
                    SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
    }

    // 4. Fill the table.
    square::FillSquare(SquareTable, n);

    // 5. Caption the cells row by row.
    for (std::int16_t r = 1; r <= n; ++r) {
        for (std::int16_t c = 1; c <= n; ++c) {
            wchar_t caption[12];
            wsprintfW(caption, L"%d", static_cast<int>(SquareTable.at(c, r)));
            SetWindowTextW(cell((r - 1) * n + c), caption);
        }
    }

    // 6. Show the block, cell 1 included.
    for (std::int16_t k = 1; k <= n * n; ++k)
        ShowWindow(cell(k), SW_SHOWNA);
}
