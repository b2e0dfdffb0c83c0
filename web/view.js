// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// What the window's elements are, asked of the module (web/module.cpp): its
// numbering of controls and texts, and each element's styles (CSS names) and
// attributes as plain objects. The build writes them as HTML (window.js,
// under node); the page's script applies them as the window changes
// (page.js). Nothing here decides a place, a colour, a text or a number.
'use strict';

const mahoujinView = (function () {
    // The module's controls and texts, numbered as web/module.cpp numbers them.
    const Control = { clientArea: 0, Command1: 1, List1: 2, Cell1: 3, Label3: 4, Label2: 5, Label14: 6 };
    const Text = {
        title: 0, command1Caption: 1, listItem: 2, labelCaption: 3, cellCaption: 4, placeText: 5,
        announcement: 6, listName: 7, list1Description: 8, command1Description: 9, gridName: 10,
        copyText: 11, familyName: 12, familyOtherName: 13,
    };
    // form::Change
    const Change = { shown: 1, hidden: 2, moved: 4, captioned: 8 };

    const text = (M, which, arg = 0) => M.UTF16ToString(M._mj_text(which, arg));
    const hex = (rgb) => '#' + rgb.toString(16).padStart(6, '0');
    const px = (n) => n + 'px';

    // A control's designed rectangle.
    function rect(M, control) {
        return {
            left: px(M._mj_rect(control, 0)), top: px(M._mj_rect(control, 1)),
            width: px(M._mj_rect(control, 2)), height: px(M._mj_rect(control, 3)),
        };
    }

    // A control's font and the colours the design gives it.
    function dress(M, control) {
        const style = { 'font-size': M._mj_font_points(control) + 'pt', 'font-weight': String(M._mj_font_weight(control)) };
        const colour = M._mj_text_colour(control);
        if (colour >= 0)
            style.color = hex(colour);
        const background = M._mj_background_colour(control);
        if (background >= 0)
            style['background-color'] = hex(background);
        return style;
    }

    // A text in its box as form/look.h says: centred or at the left, at the
    // top or in the middle of a box `height` high, clipped or not.
    function textLook(M, control, height) {
        const look = M._mj_text_look(control);
        return {
            'text-align': (look & 1) ? 'center' : 'left',
            'line-height': (look & 2) ? height : 'normal',
            overflow: (look & 4) ? 'hidden' : 'visible',
        };
    }

    // Cell k at the place of its slot, named by it.
    function cellPlace(M, k) {
        return {
            style: { left: px(M._mj_cell_left(k)), top: px(M._mj_cell_top(k)) },
            attributes: { 'data-column': String(M._mj_column(k)), 'aria-description': text(M, Text.placeText, k) },
        };
    }

    // The design's families, each under each of its names, as a CSS list.
    function fontFamilies(M) {
        const names = [];
        for (let i = 0; i < M._mj_family_count(); ++i) {
            names.push(text(M, Text.familyName, i));
            const other = text(M, Text.familyOtherName, i);
            if (other !== '')
                names.push(other);
        }
        return names.map((name) => '"' + name.replace(/["\\]/g, '\\$&') + '"').join(', ');
    }

    // The list's name, which says the order chosen (item -1: none).
    const listName = (M, item) => text(M, Text.listName, M._mj_item_order(item));

    return { Control, Text, Change, text, hex, px, rect, dress, textLook, cellPlace, fontFamilies, listName };
})();

if (typeof module !== 'undefined')
    module.exports = mahoujinView;
