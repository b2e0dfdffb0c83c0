// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The window pelk as a page: makes the designed controls from what the
// module (web/module.cpp, over design/ and form/) says, hands the list's
// choice to its Create and applies the changes it names. Nothing here decides
// a place, a colour, a text or a number.
'use strict';

(function () {
    // The module's controls and texts, numbered as web/module.cpp numbers them.
    const Control = { clientArea: 0, Command1: 1, List1: 2, Cell1: 3, Label3: 4, Label2: 5, Label14: 6 };
    const Text = {
        title: 0, command1Caption: 1, listItem: 2, labelCaption: 3, cellCaption: 4, placeText: 5,
        announcement: 6, listName: 7, list1Description: 8, command1Description: 9, gridName: 10,
        copyText: 11, familyName: 12, familyOtherName: 13,
    };
    // form::Change
    const Change = { shown: 1, hidden: 2, moved: 4, captioned: 8 };

    let M = null;
    const text = (which, arg = 0) => M.UTF16ToString(M._mj_text(which, arg));
    const hex = (rgb) => '#' + rgb.toString(16).padStart(6, '0');

    function place(element, control) {
        element.style.left = M._mj_rect(control, 0) + 'px';
        element.style.top = M._mj_rect(control, 1) + 'px';
        element.style.width = M._mj_rect(control, 2) + 'px';
        element.style.height = M._mj_rect(control, 3) + 'px';
    }

    function dress(element, control) {
        element.style.fontSize = M._mj_font_points(control) + 'pt';
        element.style.fontWeight = String(M._mj_font_weight(control));
        const colour = M._mj_text_colour(control);
        if (colour >= 0)
            element.style.color = hex(colour);
        const background = M._mj_background_colour(control);
        if (background >= 0)
            element.style.backgroundColor = hex(background);
    }

    function fontFamilies() {
        const names = [];
        for (let i = 0; i < M._mj_family_count(); ++i) {
            names.push(text(Text.familyName, i));
            const other = text(Text.familyOtherName, i);
            if (other !== '')
                names.push(other);
        }
        return names.map((name) => '"' + name.replace(/["\\]/g, '\\$&') + '"').join(', ');
    }

    // A text in its box as form/look.h says: centred or at the left, at the
    // top or in the middle of a box `height` high, clipped or not.
    function placeText(element, look, height) {
        element.style.textAlign = (look & 1) ? 'center' : 'left';
        element.style.lineHeight = (look & 2) ? height : 'normal';
        element.style.overflow = (look & 4) ? 'hidden' : 'visible';
    }

    function make(tag, id, parent) {
        const element = document.createElement(tag);
        if (id)
            element.id = id;
        parent.appendChild(element);
        return element;
    }

    // --- The window -------------------------------------------------------------

    const pelk = {};

    function build(root) {
        document.title = text(Text.title);
        document.documentElement.style.setProperty('--families', fontFamilies());
        document.body.style.backgroundColor = hex(M._mj_background_colour(Control.clientArea));
        root.style.color = hex(M._mj_text_colour(Control.clientArea));

        // Creation order is the tab order: Command1, then List1.
        const button = make('button', 'Command1', root);
        button.type = 'button';
        button.textContent = text(Text.command1Caption);
        button.setAttribute('aria-description', text(Text.command1Description));
        place(button, Control.Command1);
        dress(button, Control.Command1);
        pelk.Command1 = button;

        const list = make('div', 'List1', root);
        list.setAttribute('role', 'listbox');
        list.tabIndex = 0;
        list.setAttribute('aria-description', text(Text.list1Description));
        place(list, Control.List1);
        dress(list, Control.List1);
        const rowHeight = M._mj_list_row_height(M._mj_rect(Control.List1, 3)) + 'px';
        pelk.items = [];
        for (let i = 0; i < M._mj_item_count(); ++i) {
            const item = make('div', 'List1-' + i, list);
            item.setAttribute('role', 'option');
            item.setAttribute('aria-selected', 'false');
            item.textContent = text(Text.listItem, i);
            item.style.height = rowHeight;
            placeText(item, M._mj_text_look(Control.List1), rowHeight);
            pelk.items.push(item);
        }
        pelk.List1 = list;
        pelk.selected = -1;
        nameList();

        // The cells: one grid at the window's origin, a row element for each
        // row of the largest square, each cell in the row of its slot.
        const grid = make('div', 'cells', root);
        grid.setAttribute('role', 'grid');
        grid.setAttribute('aria-label', text(Text.gridName));
        pelk.rows = [null];
        pelk.rowCounts = [0];
        for (let r = 1; r <= M._mj_max_order(); ++r) {
            const row = make('div', '', grid);
            row.setAttribute('role', 'row');
            row.hidden = true;
            pelk.rows.push(row);
            pelk.rowCounts.push(0);
        }
        const first = document.createElement('div');
        first.id = 'Label1_1';
        first.className = 'cell';
        first.setAttribute('role', 'gridcell');
        first.style.width = M._mj_rect(Control.Cell1, 2) + 'px';
        first.style.borderWidth = M._mj_cell_frame() + 'px';
        placeText(first, M._mj_text_look(Control.Cell1), 'normal');
        first.style.height = M._mj_rect(Control.Cell1, 3) + 'px';
        dress(first, Control.Cell1);
        pelk.Label1 = [null, first];
        pelk.cellRow = [0, 0];
        setPlace(1);
        first.textContent = text(Text.cellCaption, M._mj_number(1));
        first.hidden = !M._mj_shown(1);
        insertInRow(1);
        pelk.rowCounts[pelk.cellRow[1]] += first.hidden ? 0 : 1;
        pelk.rows[pelk.cellRow[1]].hidden = pelk.rowCounts[pelk.cellRow[1]] === 0;

        for (const label of [['Label3', Control.Label3], ['Label2', Control.Label2], ['Label14', Control.Label14]]) {
            const element = make('div', label[0], root);
            element.className = 'label';
            element.textContent = text(Text.labelCaption, label[1]);
            element.style.textAlign = M._mj_centred(label[1]) ? 'center' : 'left';
            place(element, label[1]);
            dress(element, label[1]);
            pelk[label[0]] = element;
        }
        widenCredit();

        pelk.announcer = make('div', 'announcer', root);
        pelk.announcer.setAttribute('aria-live', 'polite');
        pelk.announcer.className = 'announcer';

        // The load handler: the pool, cells 2.. as hidden copies of cell 1.
        const count = M._mj_load();
        for (let k = 2; k <= count; ++k) {
            const cell = first.cloneNode(true);
            cell.id = 'Label1_' + k;
            cell.hidden = !M._mj_shown(k);
            pelk.Label1.push(cell);
            pelk.cellRow.push(M._mj_row(k));
            pelk.rows[M._mj_row(k)].appendChild(cell);
            if (!cell.hidden)
                pelk.rowCounts[M._mj_row(k)] += 1;
        }

        button.focus({ preventScroll: true });
    }

    // The credit line keeps its designed left edge and top and is as wide as
    // form/layout.h says for its text.
    function widenCredit() {
        const label = pelk.Label14;
        const span = document.createElement('span');
        span.textContent = label.textContent;
        label.textContent = '';
        label.appendChild(span);
        const width = Math.ceil(span.getBoundingClientRect().width);
        label.textContent = span.textContent;
        label.style.width = M._mj_credit_width(width) + 'px';
        // The window is as large as what it may show.
        const right = M._mj_rect(Control.Label14, 0) + M._mj_credit_width(width);
        const windowWidth = Math.max(M._mj_extent(0), right);
        document.getElementById('pelk').style.width = windowWidth + 'px';
        document.getElementById('pelk').style.height = M._mj_extent(1) + 'px';
        // On a small screen the page is laid out as wide as the window and
        // the browser scales it to fit: the whole window shows.
        const viewport = document.querySelector('meta[name="viewport"]');
        if (viewport)
            viewport.content = 'width=' + windowWidth;
    }

    function setPlace(k) {
        const cell = pelk.Label1[k];
        cell.style.left = M._mj_cell_left(k) + 'px';
        cell.style.top = M._mj_cell_top(k) + 'px';
        cell.dataset.column = String(M._mj_column(k));
        cell.setAttribute('aria-description', text(Text.placeText, k));
    }

    // Cell k into the row of its slot, before the first cell of a later
    // column: every row's cells stay in column order.
    function insertInRow(k) {
        const cell = pelk.Label1[k];
        const row = pelk.rows[M._mj_row(k)];
        const column = M._mj_column(k);
        let before = null;
        for (const other of row.children) {
            if (Number(other.dataset.column) > column) {
                before = other;
                break;
            }
        }
        row.insertBefore(cell, before);
        pelk.cellRow[k] = M._mj_row(k);
    }

    // A row shows while a cell in it shows.
    function countRow(r, delta, dirty) {
        pelk.rowCounts[r] += delta;
        dirty.add(r);
    }

    function nameList() {
        pelk.List1.setAttribute('aria-label', text(Text.listName, M._mj_item_order(pelk.selected)));
    }

    // --- The Create command -----------------------------------------------------

    function Create() {
        const last = M._mj_create(pelk.selected);
        if (last === 0)
            return;
        const dirty = new Set();
        for (let k = 1; k <= last; ++k) {
            const changes = M._mj_changes(k);
            if (changes === 0)
                continue;
            const cell = pelk.Label1[k];
            const wasShown = !cell.hidden;
            const wasRow = pelk.cellRow[k];
            if (changes & Change.moved) {
                setPlace(k);
                insertInRow(k);
            }
            if (changes & Change.captioned)
                cell.textContent = text(Text.cellCaption, M._mj_number(k));
            if (changes & (Change.shown | Change.hidden))
                cell.hidden = !M._mj_shown(k);
            countRow(wasRow, wasShown ? -1 : 0, dirty);
            countRow(pelk.cellRow[k], cell.hidden ? 0 : 1, dirty);
        }
        for (const r of dirty)
            pelk.rows[r].hidden = pelk.rowCounts[r] === 0;
        // Once per Create that changed something: what it made.
        pelk.announcer.textContent = text(Text.announcement);
    }

    // --- The list -------------------------------------------------------------------

    // Item i becomes the list's choice (-1: none), which is also its current
    // item; each item drawn as form/look.h says.
    function choose(i) {
        if (i === pelk.selected)
            return;
        pelk.selected = i;
        if (i >= 0)
            pelk.List1.setAttribute('aria-activedescendant', pelk.items[i].id);
        else
            pelk.List1.removeAttribute('aria-activedescendant');
        for (let j = 0; j < pelk.items.length; ++j)
            pelk.items[j].setAttribute('aria-selected', String(j === i));
        drawItems();
        nameList();
    }

    function drawItems() {
        const focused = document.activeElement === pelk.List1 ? 1 : 0;
        for (let j = 0; j < pelk.items.length; ++j) {
            const state = M._mj_item_state(j === pelk.selected ? 1 : 0, j === pelk.selected ? 1 : 0, focused);
            pelk.items[j].classList.toggle('selected', (state & 1) !== 0);
            pelk.items[j].classList.toggle('current', (state & 2) !== 0);
        }
    }

    // --- Keys -------------------------------------------------------------------------

    // A browser's key as the key table (form/keys.h) names it: form::Key.
    const Key = { Tab: 1, ArrowUp: 2, ArrowDown: 3, Home: 4, End: 5, PageUp: 6, PageDown: 7, ' ': 8, Enter: 9 };
    const kDigit = 10;
    const kC = 11;
    // form::Modifier
    const Modifier = { shift: 1, control: 2, alt: 4, command: 8 };

    // The key table decides; this only translates the event and applies
    // its answer.
    function onKey(event) {
        const focused = document.activeElement === pelk.List1 ? 1 : (document.activeElement === pelk.Command1 ? 0 : -1);
        if (focused < 0 && event.key !== 'Tab')
            return;
        let key = Key[event.key] || 0;
        let digit = 0;
        if (/^[0-9]$/.test(event.key)) {
            key = kDigit;
            digit = event.key.charCodeAt(0);
        } else if (event.key === 'c' || event.key === 'C' || event.code === 'KeyC') {
            key = kC;
        }
        const modifiers = (event.shiftKey ? Modifier.shift : 0) | (event.ctrlKey ? Modifier.control : 0)
            | (event.altKey ? Modifier.alt : 0) | (event.metaKey ? Modifier.command : 0);
        const answer = M._mj_key(Math.max(focused, 0), key, modifiers, digit, event.timeStamp, pelk.selected);
        if (answer < 0)
            return;
        event.preventDefault();
        if (answer === 1)
            pelk.Command1.focus();
        else if (answer === 2)
            pelk.List1.focus();
        else if (answer === 3)
            Create();
        else if (answer === 4)
            copySquare();
        else if (answer === 15)
            choose(-1);
        else if (answer >= 16)
            choose(answer - 16);
    }

    // --- Copy -------------------------------------------------------------------------

    // The square on show as text, the form's; nothing when it shows none.
    function copySquare() {
        if (text(Text.copyText) === '')
            return;
        if (!document.execCommand('copy') && navigator.clipboard)
            navigator.clipboard.writeText(text(Text.copyText)).catch(() => {});
    }

    function onCopy(event) {
        const square = text(Text.copyText);
        if (square === '')
            return;
        event.clipboardData.setData('text/plain', square);
        event.preventDefault();
    }

    // --- Start --------------------------------------------------------------------------

    function start(module) {
        M = module;
        const root = document.getElementById('pelk');
        build(root);
        pelk.Command1.addEventListener('click', Create);
        pelk.List1.addEventListener('pointerdown', (event) => {
            const i = pelk.items.indexOf(event.target.closest('[role="option"]'));
            if (i >= 0)
                choose(i);
        });
        pelk.List1.addEventListener('focus', drawItems);
        pelk.List1.addEventListener('blur', drawItems);
        document.addEventListener('keydown', onKey);
        document.addEventListener('copy', onCopy);
        // The credit line again once the page's own face has loaded.
        if (document.fonts)
            document.fonts.ready.then(widenCredit);
        root.dataset.ready = 'true';
    }

    function fail(error) {
        const line = document.getElementById('failure');
        line.hidden = false;
        line.textContent = 'mahoujin: this browser cannot run the page (' + (error && error.message ? error.message : error) + ')';
    }

    try {
        createMahoujin().then(start, fail);
    } catch (error) {
        fail(error);
    }
})();
