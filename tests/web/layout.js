// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The web page's layout in Chromium, as tests/support/layout.py reads it
// (the Qt window's pelklayout prints the same): every control's rectangle
// and every cell's place, visibility and caption, in the window's pixels,
// after a Create with nothing chosen, one of 3 and one of 15, each made by
// clicks on the list's item and the button.
//   node layout.js PAGE.html
'use strict';
const { launch, open } = require('./browser');

function report(n) {
    const origin = document.getElementById('pelk').getBoundingClientRect();
    const lines = ['after ' + n];
    for (const id of ['Command1', 'List1', 'Label3', 'Label2', 'Label14']) {
        const r = document.getElementById(id).getBoundingClientRect();
        lines.push(['control', id, r.left - origin.left, r.top - origin.top, r.width, r.height].join(' '));
    }
    const credit = document.getElementById('Label14');
    const range = document.createRange();
    range.selectNodeContents(credit);
    lines.push('text Label14 ' + Math.ceil(range.getBoundingClientRect().width) + ' in "@FACE@"');
    for (let k = 1; k <= 225; ++k) {
        const cell = document.getElementById('Label1_' + k);
        const s = cell.style;
        lines.push(['cell', k, parseInt(s.left, 10), parseInt(s.top, 10), parseInt(s.width, 10), parseInt(s.height, 10),
            cell.hidden ? 'hidden' : 'shown', '"' + cell.textContent + '"'].join(' '));
    }
    return lines.join('\n');
}

async function main() {
    const session = await launch('chromium');
    try {
        const page = await open(session.browser, process.argv[2], { width: 1024, height: 768 });
        // The face Chromium draws the credit line with.
        const cdp = await page.createCDPSession();
        await cdp.send('DOM.enable');
        await cdp.send('CSS.enable');
        const { root } = await cdp.send('DOM.getDocument');
        const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#Label14' });
        const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
        const face = fonts.map((f) => f.familyName).join(', ');
        for (const [n, item] of [[0, -1], [3, 0], [15, 6]]) {
            if (item >= 0)
                await page.click('#List1-' + item);
            await page.click('#Command1');
            console.log((await page.evaluate(report, n)).replace('@FACE@', face));
        }
    } finally {
        await session.close();
    }
}

main().catch((error) => {
    console.error('layout.js: ' + (error && error.message ? error.message : error));
    process.exit(1);
});
