// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The window pelk as a page: takes over the designed controls the page
// carries (made from the module at build time, window.js), runs the load
// handler of the module (web/module.cpp, over design/ and form/), hands the
// list's choice to its Create and applies the changes it names. Nothing here
// decides a place, a colour, a text or a number.
'use strict';

(function () {
    const V = mahoujinView;
    const { Control, Text, Change } = V;

    let M = null;
    const text = (which, arg = 0) => V.text(M, which, arg);

    // A look from view.js on an element: its styles and its attributes.
    function apply(element, look) {
        for (const [name, value] of Object.entries(look.style || {}))
            element.style.setProperty(name, value);
        for (const [name, value] of Object.entries(look.attributes || {}))
            element.setAttribute(name, value);
    }

    // --- The window -------------------------------------------------------------

    const pelk = {};

    // The window's elements, as the page carries them (window.js), then what
    // the load handler does and what needs the page's own face measured.
    function takeOver() {
        const byId = (id) => {
            const element = document.getElementById(id);
            if (!element)
                throw new Error('the page has no element ' + id);
            return element;
        };
        pelk.Command1 = byId('Command1');
        pelk.List1 = byId('List1');
        pelk.items = [...pelk.List1.querySelectorAll('[role="option"]')];
        pelk.selected = -1;
        pelk.rows = [null, ...byId('cells').querySelectorAll('[role="row"]')];
        pelk.rowCounts = pelk.rows.map((row) => (row ? [...row.children].filter((cell) => !cell.hidden).length : 0));
        const first = byId('Label1_1');
        pelk.Label1 = [null, first];
        pelk.cellRow = [0, M._mj_row(1)];
        for (const id of ['Label3', 'Label2', 'Label14'])
            pelk[id] = byId(id);
        pelk.announcer = byId('announcer');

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
        widenCredit();
        pelk.Command1.focus({ preventScroll: true });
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
        label.style.width = V.px(M._mj_credit_width(width));
        // The window is as large as what it may show, the credit line too.
        const right = M._mj_rect(Control.Label14, 0) + M._mj_credit_width(width);
        const windowWidth = Math.max(M._mj_extent(0), right);
        document.getElementById('pelk').style.width = V.px(windowWidth);
        // On a small screen the page is laid out as wide as the window and
        // the browser scales it to fit: the whole window shows.
        const viewport = document.querySelector('meta[name="viewport"]');
        if (viewport)
            viewport.content = 'width=' + windowWidth;
    }

    function setPlace(k) {
        apply(pelk.Label1[k], V.cellPlace(M, k));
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
        pelk.List1.setAttribute('aria-label', V.listName(M, pelk.selected));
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
            const state = M._mj_item_state(j, pelk.selected, focused);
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
        takeOver();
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
        document.getElementById('pelk').dataset.ready = 'true';
    }

    // One line instead of the window, none of which is left half working.
    function fail(error) {
        document.getElementById('pelk').textContent = '';
        const line = document.getElementById('failure');
        line.hidden = false;
        line.textContent = 'mahoujin: this browser cannot run the page (' + (error && error.message ? error.message : error) + ')';
    }

    function run() {
        try {
            createMahoujin().then(start).catch(fail);
        } catch (error) {
            fail(error);
        }
    }

    // The window is drawn from the page's own markup, so the module starts
    // after the browser's first frame: drawing it waits for nothing. A page
    // out of sight has no frames and starts at once.
    if (document.visibilityState === 'hidden' || typeof requestAnimationFrame !== 'function')
        run();
    else
        requestAnimationFrame(() => setTimeout(run, 0));
})();
