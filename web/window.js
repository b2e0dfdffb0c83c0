// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The window pelk as HTML, made at build time (pack.js) by asking the module
// under node (view.js): the designed controls with their places, looks,
// texts and names, as the window stands before its load handler runs. The
// page carries this markup, so the browser draws the window as soon as it
// has read it; the page's script (page.js) then takes these elements over.
'use strict';
const V = require('./view');

const escape = (value) => String(value).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;');

const styleText = (...styles) => Object.entries(Object.assign({}, ...styles)).map(([name, value]) => name + ': ' + value)
    .join('; ');

// <tag attributes>content</tag>; an attribute `true` is written bare, one
// `false` or undefined is left out. `content` is HTML.
function element(tag, attributes, content = '') {
    let html = '<' + tag;
    for (const [name, value] of Object.entries(attributes)) {
        if (value === true)
            html += ' ' + name;
        else if (value !== false && value !== undefined)
            html += ' ' + name + '="' + escape(value) + '"';
    }
    return html + '>' + content + '</' + tag + '>';
}

// { title, style, body }: the page's title, the root's styles (CSS rules) and
// the window's element (HTML).
function windowMarkup(M) {
    const { Control, Text } = V;
    const text = (which, arg) => V.text(M, which, arg);

    // Creation order is the tab order: Command1, then List1.
    const button = element('button', {
        id: 'Command1', type: 'button', 'aria-description': text(Text.command1Description),
        style: styleText(V.rect(M, Control.Command1), V.dress(M, Control.Command1)),
    }, escape(text(Text.command1Caption)));

    const rowHeight = V.px(M._mj_list_row_height(M._mj_rect(Control.List1, 3)));
    let items = '';
    for (let i = 0; i < M._mj_item_count(); ++i) {
        items += element('div', {
            id: 'List1-' + i, role: 'option', 'aria-selected': 'false',
            style: styleText({ height: rowHeight }, V.textLook(M, Control.List1, rowHeight)),
        }, escape(text(Text.listItem, i)));
    }
    const list = element('div', {
        id: 'List1', role: 'listbox', tabindex: '0', 'aria-description': text(Text.list1Description),
        'aria-label': V.listName(M, -1), style: styleText(V.rect(M, Control.List1), V.dress(M, Control.List1)),
    }, items);

    // The cells: one grid at the window's origin, a row element for each row
    // of the largest square, cell 1 in the row of its slot.
    const cellRect = V.rect(M, Control.Cell1);
    const place = V.cellPlace(M, 1);
    const first = element('div', {
        id: 'Label1_1', class: 'cell', role: 'gridcell', ...place.attributes,
        style: styleText({ width: cellRect.width, height: cellRect.height, 'border-width': V.px(M._mj_cell_frame()) },
            V.textLook(M, Control.Cell1, 'normal'), V.dress(M, Control.Cell1), place.style),
        hidden: !M._mj_shown(1),
    }, escape(text(Text.cellCaption, M._mj_number(1))));
    let rows = '';
    for (let r = 1; r <= M._mj_max_order(); ++r) {
        const here = r === M._mj_row(1);
        rows += element('div', { role: 'row', hidden: !(here && M._mj_shown(1)) }, here ? first : '');
    }
    const grid = element('div', { id: 'cells', role: 'grid', 'aria-label': text(Text.gridName) }, rows);

    let labels = '';
    for (const [id, control] of [['Label3', Control.Label3], ['Label2', Control.Label2], ['Label14', Control.Label14]]) {
        labels += element('div', {
            id, class: 'label',
            style: styleText({ 'text-align': M._mj_centred(control) ? 'center' : 'left' }, V.rect(M, control),
                V.dress(M, control)),
        }, escape(text(Text.labelCaption, control)));
    }

    const announcer = element('div', { id: 'announcer', class: 'announcer', 'aria-live': 'polite' });

    // The window is as large as what it may show; the page widens it to the
    // credit line once it has measured that (page.js).
    const body = element('div', {
        id: 'pelk',
        style: styleText({ color: V.hex(M._mj_text_colour(Control.clientArea)), width: V.px(M._mj_extent(0)),
            height: V.px(M._mj_extent(1)) }),
    }, button + list + grid + labels + announcer);
    const style = ':root { --families: ' + V.fontFamilies(M) + '; }\n'
        + 'body { background-color: ' + V.hex(M._mj_background_colour(Control.clientArea)) + '; }';
    return { title: escape(text(Text.title)), style, body };
}

module.exports = { windowMarkup };
