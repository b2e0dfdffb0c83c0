// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

#include "pelk.h"

#include "look.h"
#include "ordertext.h"
#include "texts.h"
#include "wide.h"

#include <string>
#include <string_view>
#include <utility>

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

void setFont(HWND control, HFONT font)
{
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

form::Pixels toPixels(RECT r)
{
    return { r.left, r.top, r.right - r.left, r.bottom - r.top };
}

void place(HWND control, form::Pixels p)
{
    SetWindowPos(control, nullptr, p.left, p.top, p.width, p.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void place(HWND control, RECT r)
{
    place(control, toPixels(r));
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
        self->pelk_ = window;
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
        else if (LOWORD(wParam) == kList1Id && HIWORD(wParam) == LBN_SELCHANGE)
            nameList();
        return 0;
    case WM_MEASUREITEM:
        // The list's rows before it has its size; applyDpi fits them.
        if (reinterpret_cast<MEASUREITEMSTRUCT *>(lParam)->CtlID == kList1Id) {
            reinterpret_cast<MEASUREITEMSTRUCT *>(lParam)->itemHeight = 1;
            return TRUE;
        }
        break;
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (item.CtlID == kList1Id)
            drawItem(item);
        else if (item.CtlID > kCellId && item.CtlID <= kCellId + form::kPoolSize)
            drawCell(item);
        else
            break;
        return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        if (const design::Label *label = fixedLabel(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)))) {
            // Transparent: the window's background, painted under it, shows through.
            SetTextColor(dc, win::colour(label->text));
            SetBkMode(dc, TRANSPARENT);
            return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        }
        break;
    }
    case WM_CTLCOLORLISTBOX:
        // Below the last row.
        if (reinterpret_cast<HWND>(lParam) == List1)
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        break;
    case WM_ACTIVATE:
        // Like a dialog: the focus comes back to where it was, the button at first.
        if (LOWORD(wParam) == WA_INACTIVE) {
            focus_ = GetFocus();
        } else {
            SetFocus(focus_ && IsChild(pelk_, focus_) ? focus_ : control(form::kFirstFocus));
            return 0;
        }
        break;
    case WM_DPICHANGED: {
        const RECT *suggested = reinterpret_cast<const RECT *>(lParam);
        applyDpi(HIWORD(wParam));
        SetWindowPos(pelk_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
            suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        // The controls are gone: nothing uses the fonts any more.
        for (HFONT font : { fonts_.button, fonts_.list, fonts_.cell, fonts_.title, fonts_.unit, fonts_.credit })
            if (font)
                DeleteObject(font);
        fonts_ = {};
        if (cellBrush_)
            DeleteObject(cellBrush_);
        cellBrush_ = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(pelk_, message, wParam, lParam);
}

const uifont::Face *Pelk::face(HWND window)
{
    const auto *self = reinterpret_cast<const Pelk *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? &self->face_ : nullptr;
}

HWND Pelk::control(form::Control c) const
{
    return c == form::Control::Command1 ? Command1 : List1;
}

bool Pelk::translateKey(HWND window, const MSG &message)
{
    auto *self = reinterpret_cast<Pelk *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self && self->key(message);
}

namespace {

// The virtual keys that the form's key table names (digits apart).
constexpr std::pair<UINT, form::Key> kKeys[] {
    { VK_TAB, form::Key::Tab },
    { VK_UP, form::Key::Up },
    { VK_DOWN, form::Key::Down },
    { VK_HOME, form::Key::Home },
    { VK_END, form::Key::End },
    { VK_PRIOR, form::Key::PageUp },
    { VK_NEXT, form::Key::PageDown },
    { VK_SPACE, form::Key::Space },
    { VK_RETURN, form::Key::Enter },
    { 'C', form::Key::C },
};

// A key press as the form's key table names it.
form::KeyPress keyPress(const MSG &message)
{
    form::KeyPress press;
    press.millis = static_cast<std::int64_t>(message.time);
    if (GetKeyState(VK_SHIFT) < 0)
        press.modifiers |= form::kShift;
    if (GetKeyState(VK_CONTROL) < 0)
        press.modifiers |= form::kControl;
    if (message.message == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0 || GetKeyState(VK_LWIN) < 0
        || GetKeyState(VK_RWIN) < 0)
        press.modifiers |= form::kAlt;
    const auto vk = static_cast<UINT>(message.wParam);
    for (const auto &[windows, named] : kKeys)
        if (vk == windows)
            press.key = named;
    if ((vk >= '0' && vk <= '9') || (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)) {
        press.key = form::Key::Digit;
        press.digit = static_cast<char16_t>(u'0' + (vk >= VK_NUMPAD0 ? vk - VK_NUMPAD0 : vk - '0'));
    }
    return press;
}

} // namespace

bool Pelk::key(const MSG &message)
{
    if ((message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
        || (message.hwnd != Command1 && message.hwnd != List1))
        return false;
    return keys_.press(
        message.hwnd == Command1 ? form::Control::Command1 : form::Control::List1, keyPress(message), chosen(),
        [this](form::Control c) { SetFocus(control(c)); }, [this](int item) { choose(item); }, [this] { Create(); },
        [this] { copySquare(); });
}

// The list's choice, or form::kNoItem.
int Pelk::chosen() const
{
    const LRESULT item = SendMessageW(List1, LB_GETCURSEL, 0, 0);
    return item == LB_ERR ? form::kNoItem : static_cast<int>(item);
}

// The list's choice, as a click makes it: kNoItem withdraws it.
void Pelk::choose(int item)
{
    SendMessageW(List1, LB_SETCURSEL, static_cast<WPARAM>(item), 0);
    // The system frames its caret item: the one the form frames.
    SendMessageW(List1, LB_SETCARETINDEX, static_cast<WPARAM>(form::framedItem(item)), FALSE);
    nameList();
}

// Screen readers name a list box by the label just before it: the form's
// name, which tells whether an order is chosen.
void Pelk::nameList()
{
    std::u16string text;
    if (const int item = chosen(); item != form::kNoItem)
        text = design::kList1.items[static_cast<std::size_t>(item)];
    const std::u16string name = form::listName(design::orderFromText(text));
    SetWindowTextW(listName_, win::wide(name.c_str()));
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, List1, OBJID_CLIENT, CHILDID_SELF);
}

bool Pelk::build()
{
    face_ = uifont::choose();
    cellBrush_ = CreateSolidBrush(win::colour(design::kCell1.background));

    // Made in the form's tab order. The list is drawn by this window
    // (drawItem): a bold "15" is as wide as the list, so it has no frame and
    // its items are drawn unclipped. It keeps its items' texts
    // (LBS_HASSTRINGS), which screen readers read; the label of no size
    // before it is its name.
    for (const form::Control c : form::kTabOrder) {
        if (c == form::Control::Command1) {
            Command1 = makeControl(pelk_, L"BUTTON", win::wide(design::kCommand1.caption),
                WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, kCommand1Id);
        } else {
            listName_ = makeControl(pelk_, L"STATIC", L"", WS_VISIBLE | SS_NOPREFIX, kListNameId);
            List1 = makeControl(pelk_, L"LISTBOX", L"",
                WS_VISIBLE | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS | LBS_OWNERDRAWFIXED, kList1Id);
        }
    }
    announcer_ = makeControl(pelk_, L"STATIC", L"", WS_VISIBLE | SS_NOPREFIX, kAnnouncerId);
    if (!Command1 || !List1 || !listName_ || !announcer_)
        return false;
    nameList();
    for (const char16_t *item : design::kList1.items)
        SendMessageW(List1, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win::wide(item)));

    const form::Cell &first = form_.cell(1);
    Label1[1] = makeControl(pelk_, L"STATIC", win::wide(std::u16string(form::Caption(first.number).text()).c_str()),
        WS_VISIBLE | SS_OWNERDRAW | SS_NOPREFIX, kCellId + 1);
    Label3 = makeControl(pelk_, L"STATIC", win::wide(design::kLabel3.caption),
        WS_VISIBLE | SS_NOPREFIX | alignment(design::kLabel3.align), kLabel3Id);
    Label2 = makeControl(pelk_, L"STATIC", win::wide(design::kLabel2.caption),
        WS_VISIBLE | SS_NOPREFIX | alignment(design::kLabel2.align), kLabel2Id);
    Label14 = makeControl(pelk_, L"STATIC", win::wide(design::kLabel14.caption),
        WS_VISIBLE | SS_NOPREFIX | alignment(design::kLabel14.align), kLabel14Id);
    if (!Label1[1] || !Label3 || !Label2 || !Label14)
        return false;

    applyDpi(windowDpi(pelk_));
    bool made = true;
    form_.load([&](std::int16_t k) {
        HWND c = makeCell(k);
        Label1[static_cast<std::size_t>(k)] = c;
        made = made && c != nullptr;
    });
    if (!made)
        return false;

    // The restored window's client area as designed, at this DPI; the system
    // chose where it goes.
    const RECT client = win::pixels(design::kClientArea, dpi_);
    const SIZE outer = frameSize({ client.right - client.left, client.bottom - client.top }, dpi_);
    SetWindowPos(pelk_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

// Where a cell in slot s stands at the window's DPI: whole cells from cell 1.
form::Pixels Pelk::slotPixels(form::Slot s) const
{
    return form::slotRect(toPixels(win::pixels(design::kCell1.rect, dpi_)), s);
}

// Every designed control at its place, in fonts made for dpi; each cell at
// its slot. The old fonts are released once no control uses them.
void Pelk::applyDpi(UINT newDpi)
{
    dpi_ = newDpi;
    const Fonts old = fonts_;
    fonts_.button = uifont::create(face_, design::kCommand1.font, dpi_);
    fonts_.list = uifont::create(face_, design::kList1.font, dpi_);
    fonts_.cell = uifont::create(face_, design::kCell1.font, dpi_);
    fonts_.title = uifont::create(face_, design::kLabel3.font, dpi_);
    fonts_.unit = uifont::create(face_, design::kLabel2.font, dpi_);
    fonts_.credit = uifont::create(face_, design::kLabel14.font, dpi_);

    setFont(Command1, fonts_.button);
    place(Command1, win::pixels(design::kCommand1.rect, dpi_));
    setFont(List1, fonts_.list);
    place(List1, win::pixels(design::kList1.rect, dpi_));
    RECT rows {};
    GetClientRect(List1, &rows);
    if (const int rowHeight = form::listRowHeight(rows.bottom - rows.top); rowHeight > 0)
        SendMessageW(List1, LB_SETITEMHEIGHT, 0, MAKELPARAM(rowHeight, 0));
    setFont(Label3, fonts_.title);
    place(Label3, win::pixels(design::kLabel3.rect, dpi_));
    setFont(Label2, fonts_.unit);
    place(Label2, win::pixels(design::kLabel2.rect, dpi_));

    int creditWidth = 0;
    if (HDC dc = GetDC(Label14)) {
        HGDIOBJ was = SelectObject(dc, fonts_.credit);
        SIZE extent {};
        if (GetTextExtentPoint32W(dc, win::wide(design::kLabel14.caption),
                static_cast<int>(std::u16string_view(design::kLabel14.caption).size()), &extent))
            creditWidth = extent.cx;
        SelectObject(dc, was);
        ReleaseDC(Label14, dc);
    }
    setFont(Label14, fonts_.credit);
    place(Label14, form::creditRect(toPixels(win::pixels(design::kLabel14.rect, dpi_)), creditWidth));

    for (std::int16_t k = 1; k <= form_.cellCount(); ++k) {
        if (HWND c = cell(k)) {
            setFont(c, fonts_.cell);
            place(c, slotPixels(form_.cell(k).slot));
        }
    }
    for (HFONT font : { old.button, old.list, old.cell, old.title, old.unit, old.credit })
        if (font)
            DeleteObject(font);
    InvalidateRect(pelk_, nullptr, TRUE);
}

// An item of the list, text edge to edge as in the Qt window: from the left,
// centred in its row, in the list's font and designed colour; the chosen
// one highlighted, one framed while the list has the focus (form::itemState).
void Pelk::drawItem(const DRAWITEMSTRUCT &item)
{
    HDC dc = item.hDC;
    RECT row = item.rcItem;
    const form::ItemState state = form::itemState(static_cast<int>(item.itemID), chosen(), GetFocus() == item.hwndItem);
    const bool selected = state.highlighted;
    if (item.itemID != static_cast<UINT>(-1)) {
        FillRect(dc, &row, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        wchar_t text[16] {};
        const LRESULT length = SendMessageW(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0);
        if (length > 0 && length < 16) {
            SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text));
            const HGDIOBJ was
                = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : win::colour(design::kList1.text));
            DrawTextW(dc, text, static_cast<int>(length), &row, win::drawFlags(form::kListItem));
            SelectObject(dc, was);
        }
    }
    if (state.framed)
        DrawFocusRect(dc, &row);
}

// A cell as the form has it (look.h): its background, its frame, and the
// number inside the frame, drawn transparently over both and unclipped.
void Pelk::drawCell(const DRAWITEMSTRUCT &item)
{
    HDC dc = item.hDC;
    const RECT whole = item.rcItem;
    FillRect(dc, &whole, cellBrush_);
    HBRUSH frame = GetSysColorBrush(COLOR_WINDOWFRAME);
    for (int edge = 0; edge < form::kCellFrame; ++edge) {
        RECT ring = whole;
        InflateRect(&ring, -edge, -edge);
        FrameRect(dc, &ring, frame);
    }
    wchar_t text[8] {};
    const int length = GetWindowTextW(item.hwndItem, text, 8);
    if (length <= 0)
        return;
    const form::Pixels inside = form::captionBox(toPixels(whole));
    RECT box { inside.left, inside.top, inside.left + inside.width, inside.top + inside.height };
    const HGDIOBJ was = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, win::colour(design::kCell1.text));
    DrawTextW(dc, text, length, &box, win::drawFlags(form::kCellCaption));
    SelectObject(dc, was);
}

// A hidden copy of cell 1: its class, styles, place, size, caption and font.
HWND Pelk::makeCell(std::int16_t k)
{
    HWND first = Label1[1];
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(first, GWL_STYLE)) & ~WS_VISIBLE;
    const form::Pixels p = slotPixels(form_.cell(k).slot);
    HWND c = CreateWindowExW(static_cast<DWORD>(GetWindowLongPtrW(first, GWL_EXSTYLE)), L"STATIC",
        win::wide(std::u16string(form::Caption(form_.cell(k).number).text()).c_str()), style, p.left, p.top, p.width,
        p.height, pelk_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCellId + k)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(pelk_, GWLP_HINSTANCE)), nullptr);
    if (c)
        SendMessageW(c, WM_SETFONT, SendMessageW(first, WM_GETFONT, 0, 0), FALSE);
    return c;
}

HWND Pelk::cell(int k) const
{
    return (k >= 1 && k <= form::kPoolSize) ? Label1[static_cast<std::size_t>(k)] : nullptr;
}

void Pelk::Create()
{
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
    const form::Plan plan = form_.Create(text);
    apply(plan);
    if (!plan.empty()) {
        // Screen readers hear the label's new name.
        SetWindowTextW(announcer_, win::wide(form::announcement(form_.order()).c_str()));
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, announcer_, OBJID_CLIENT, CHILDID_SELF);
    }
}

// Only what changed, with the window's drawing held until the end: then the
// grid repaints once.
void Pelk::apply(const form::Plan &plan)
{
    if (plan.empty())
        return;
    SendMessageW(pelk_, WM_SETREDRAW, FALSE, 0);
    for (std::int16_t k = 1; k <= plan.last(); ++k) {
        const std::uint8_t changes = plan.changes(k);
        if (changes == form::kUnchanged)
            continue;
        HWND target = cell(k);
        const form::Cell &now = form_.cell(k);
        if (changes & form::kCaptioned)
            SetWindowTextW(target, win::wide(std::u16string(form::Caption(now.number).text()).c_str()));
        UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
        if (!(changes & form::kMoved))
            flags |= SWP_NOMOVE;
        if (changes & form::kShown)
            flags |= SWP_SHOWWINDOW;
        if (changes & form::kHidden)
            flags |= SWP_HIDEWINDOW;
        const form::Pixels p = slotPixels(now.slot);
        SetWindowPos(target, nullptr, p.left, p.top, 0, 0, flags);
    }
    SendMessageW(pelk_, WM_SETREDRAW, TRUE, 0);
    const form::Pixels first = slotPixels({ 1, 1 });
    const RECT grid { first.left, first.top, first.left + first.width * square::kMaxOrder,
        first.top + first.height * square::kMaxOrder };
    RedrawWindow(pelk_, &grid, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void Pelk::copySquare()
{
    const std::u16string square = form_.copyText(form::LineEnd::CrLf);
    if (square.empty() || !OpenClipboard(pelk_))
        return;
    EmptyClipboard();
    const std::size_t bytes = (square.size() + 1) * sizeof(char16_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void *data = GlobalLock(memory)) {
            CopyMemory(data, square.c_str(), bytes);
            GlobalUnlock(memory);
            if (!SetClipboardData(CF_UNICODETEXT, memory))
                GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}
