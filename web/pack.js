// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// Build steps of the web page, run with node:
//   pack.js glyphs MODULE.js OUT.txt
//       every character the page draws, from the module's own texts: the
//       subset of the embedded face (web/CMakeLists.txt) is made of these
//   pack.js page TEMPLATE.html STYLE.css VIEW.js PAGE.js MODULE.js FONT.woff2 NOTICE OUT.html
//       one self-contained page: the window's markup (window.js, from the
//       module), the module, the page's scripts and styles and the face,
//       inline
'use strict';
const fs = require('fs');
const path = require('path');
const { Control, Text } = require('./view');
const { windowMarkup } = require('./window');

function fail(message) {
    console.error('pack.js: ' + message);
    process.exit(1);
}

async function glyphs(modulePath, out) {
    const M = await require(path.resolve(modulePath))();
    const text = (which, arg) => M.UTF16ToString(M._mj_text(which, arg));
    // web/module.cpp's texts: the title, the button, the items, the labels,
    // the digits of the cells' numbers.
    let all = text(Text.title, 0) + text(Text.command1Caption, 0);
    for (let i = 0; i < M._mj_item_count(); ++i)
        all += text(Text.listItem, i);
    for (const label of [Control.Label3, Control.Label2, Control.Label14])
        all += text(Text.labelCaption, label);
    for (let n = 1; n <= 10; ++n)
        all += text(Text.cellCaption, n);
    fs.writeFileSync(out, [...new Set(all)].sort().join('') + '\n');
}

async function page(template, style, view, script, modulePath, font, notice, out) {
    const read = (file) => fs.readFileSync(file, 'utf8');
    const markup = windowMarkup(await require(path.resolve(modulePath))());
    const face = fs.readFileSync(font).toString('base64');
    // The face, and its name for the page's styles (--embedded-face).
    const family = '"mahoujin-gothic"';
    const fontRule = '/* ' + read(notice).trim().replace(/\*\//g, '* /') + ' */\n'
        + '@font-face { font-family: ' + family + '; font-weight: 400; '
        + 'src: url(data:font/woff2;base64,' + face + ') format("woff2"); }\n'
        + ':root { --embedded-face: ' + family + '; }';
    const parts = {
        TITLE: markup.title, FONT: fontRule, STYLE: read(style), DESIGN: markup.style, WINDOW: markup.body,
        MODULE: read(modulePath), VIEW: read(view), PAGE: read(script),
    };
    for (const [name, content] of Object.entries(parts))
        if (/<\/(script|style)/i.test(content))
            fail(name.toLowerCase() + ' holds a closing tag and cannot be inlined');
    let html = read(template);
    for (const [name, content] of Object.entries(parts)) {
        const marker = '/*@' + name + '@*/';
        if (!html.includes(marker))
            fail(template + ' has no ' + marker);
        html = html.split(marker).join(content);
    }
    fs.writeFileSync(out, html);
}

const [mode, ...args] = process.argv.slice(2);
if (mode === 'glyphs' && args.length === 2)
    glyphs(...args).catch((e) => fail(String(e)));
else if (mode === 'page' && args.length === 8)
    page(...args).catch((e) => fail(String(e)));
else
    fail('usage: pack.js glyphs MODULE.js OUT.txt | page TEMPLATE STYLE VIEW PAGE MODULE FONT NOTICE OUT');
