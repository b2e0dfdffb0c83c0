// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The web page in a real browser, opened from disk and driven by mouse, keys
// and touch: the window's rectangles, every order's cells, the copied text,
// what screen readers are given, the keys, and a phone-sized screen.
//   node check_page.js chromium|firefox PAGE.html [installed|embedded]
// The last says which face Chromium is to draw the Japanese texts with: an
// installed one (the default), or the page's own, where none is installed.
'use strict';
const { launch, open, setViewport } = require('./browser');

const [browserName, pagePath, expectedFace = 'installed'] = process.argv.slice(2);
let passed = 0;
let failed = 0;
function check(what, ok, detail) {
    if (ok) {
        passed += 1;
        console.log('PASS: ' + browserName + ': ' + what);
    } else {
        failed += 1;
        console.log('FAIL: ' + browserName + ': ' + what + (detail !== undefined ? ' (' + detail + ')' : ''));
    }
}

// The Siamese square of odd order n in closed form, as tests/support/siamese.h
// writes it, independently of FillSquare: the entry at column x, row y.
const entry = (n, x, y) => n * ((x + y - 1 + Math.floor(n / 2)) % n) + ((2 * x + y - 2) % n) + 1;
function squareText(n) {
    let text = '';
    for (let y = 1; y <= n; ++y) {
        const row = [];
        for (let x = 1; x <= n; ++x)
            row.push(String(entry(n, x, y)));
        text += row.join('\t') + '\n';
    }
    return text;
}

// The Qt window's rectangles at 96 dpi (twips / 15): left, top, width, height.
const kRects = {
    Command1: [624, 48, 97, 41],
    List1: [632, 128, 41, 235],
    Label1_1: [64, 56, 33, 33],
    Label3: [112, 0, 217, 41],
    Label2: [672, 128, 65, 33],
    Label14: [632, 480, 105, 33], // at least as wide, as wide as its text
};
const kItems = [' 3', ' 5', ' 7', ' 9', '11', '13', '15'];

// What the page shows, read from the DOM: each control's rectangle from the
// window's origin, the cells that show with their numbers and places, the
// list's choice and the live region.
function readPage() {
    const origin = document.getElementById('pelk').getBoundingClientRect();
    const rect = (e) => {
        const r = e.getBoundingClientRect();
        return [r.left - origin.left, r.top - origin.top, r.width, r.height].map((v) => Math.round(v * 100) / 100);
    };
    const controls = {};
    for (const id of ['Command1', 'List1', 'Label1_1', 'Label3', 'Label2', 'Label14'])
        controls[id] = rect(document.getElementById(id));
    const credit = document.getElementById('Label14');
    const cells = [];
    for (const cell of document.querySelectorAll('#cells [role="gridcell"]')) {
        if (cell.offsetParent === null)
            continue;
        const r = rect(cell);
        cells.push({ id: cell.id, left: r[0], top: r[1], width: r[2], height: r[3], text: cell.textContent,
            place: cell.getAttribute('aria-description'), row: cell.parentNode.getAttribute('role') });
    }
    const rows = [...document.querySelectorAll('#cells [role="row"]')].filter((r) => !r.hidden);
    return {
        controls,
        creditFits: credit.scrollWidth <= credit.clientWidth,
        cells,
        rowOrder: rows.map((r) => [...r.children].filter((c) => !c.hidden).map((c) => c.textContent).join(',')),
        selected: [...document.querySelectorAll('#List1 [aria-selected="true"]')].map((o) => o.textContent),
        listName: document.getElementById('List1').getAttribute('aria-label'),
        focus: document.activeElement ? document.activeElement.id : '',
        announced: window.__announced || [],
        copied: window.__copied,
    };
}

// Records what the live region says and what a copy puts on the clipboard.
function listen() {
    window.__announced = [];
    new MutationObserver(() => window.__announced.push(document.getElementById('announcer').textContent))
        .observe(document.getElementById('announcer'), { childList: true, characterData: true, subtree: true });
    window.addEventListener('copy', (event) => { window.__copied = event.clipboardData.getData('text/plain'); });
}

async function clickItem(page, i) {
    await page.click('#List1-' + i);
}

// The cells of order n (0: nothing chosen) as the Qt window shows them.
// At the start (n = -1) cell 1 shows, empty; a Create of nothing (n = 0)
// clears the grid.
function checkSquare(what, state, n) {
    if (n < 0) {
        check(what + ': only cell 1 shows, empty, at its place',
            state.cells.length === 1 && state.cells[0].id === 'Label1_1' && state.cells[0].text === ''
                && state.cells[0].left === 64 && state.cells[0].top === 56, JSON.stringify(state.cells));
        return;
    }
    if (n === 0) {
        check(what + ': no cell shows', state.cells.length === 0 && state.rowOrder.length === 0,
            JSON.stringify(state.cells));
        return;
    }
    let wrong = [];
    for (const c of state.cells) {
        const x = (c.left - 64) / 33 + 1;
        const y = (c.top - 56) / 33 + 1;
        if (!Number.isInteger(x) || !Number.isInteger(y) || x > n || y > n || c.width !== 33 || c.height !== 33
            || c.text !== String(entry(n, x, y)) || c.place !== y + ' 行 ' + x + ' 列' || c.row !== 'row')
            wrong.push(c);
    }
    const places = new Set(state.cells.map((c) => c.left + ',' + c.top));
    check(what + ': n² cells show, each at its own place with the Siamese number and its place named',
        state.cells.length === n * n && places.size === n * n && wrong.length === 0,
        state.cells.length + ' cells, wrong: ' + JSON.stringify(wrong.slice(0, 3)));
    const rowsRight = state.rowOrder.length === n && state.rowOrder.every((r, i) =>
        r === Array.from({ length: n }, (_, j) => entry(n, j + 1, i + 1)).join(','));
    check(what + ': the grid has n rows, each of its cells in column order', rowsRight,
        JSON.stringify(state.rowOrder.slice(0, 2)));
}

async function mouseAndCopy(page) {
    await page.evaluate(listen);
    let state = await page.evaluate(readPage);
    for (const [id, r] of Object.entries(kRects)) {
        const got = state.controls[id];
        const ok = id === 'Label14'
            ? got[0] === r[0] && got[1] === r[1] && got[2] >= r[2] && got[3] === r[3]
            : got.join() === r.join();
        check(id + ' stands at the Qt window\'s rectangle', ok, got.join());
    }
    check('the credit line is widened to its whole text', state.creditFits);
    const rows = await page.$$eval('#List1 [role="option"]', (o) => o.map((e) => e.getBoundingClientRect().height));
    check('the list\'s seven rows share its height evenly', rows.length === 7 && rows.every((h) => h === 33),
        rows.join());
    check('the button has the focus at the start', state.focus === 'Command1', state.focus);
    checkSquare('at the start', state, -1);

    const orders = [
        ['nothing chosen', -1], ['3', 0], ['5', 1], ['7', 2], ['9', 3], ['11', 4], ['13', 5], ['15', 6], ['3 after 15', 0],
    ];
    for (const [name, item] of orders) {
        if (item >= 0)
            await clickItem(page, item);
        await page.evaluate(() => { window.__announced = []; window.__copied = undefined; });
        await page.click('#Command1');
        await page.keyboard.down('Control');
        await page.keyboard.press('c');
        await page.keyboard.up('Control');
        state = await page.evaluate(readPage);
        const n = item >= 0 ? Number(kItems[item]) : 0;
        checkSquare('Create of ' + name, state, n);
        if (n > 0) {
            check('Create of ' + name + ': Ctrl+C copies the square as the Qt window does', state.copied === squareText(n),
                JSON.stringify(state.copied));
            check('Create of ' + name + ': announced once, with the order and the sum',
                state.announced.length === 1
                    && state.announced[0] === n + ' × ' + n + ' の魔方陣、縦・横・斜めの和は ' + (n * (n * n + 1)) / 2,
                JSON.stringify(state.announced));
            check('Create of ' + name + ': the list is named with the order chosen',
                state.listName === '魔方陣の次数（' + n + ' を選んでいます）' && state.selected.join() === kItems[item],
                state.listName);
        } else {
            check('Create of nothing: Ctrl+C copies nothing', state.copied === undefined, JSON.stringify(state.copied));
            check('Create of nothing: announced once that the grid was cleared',
                state.announced.length === 1 && state.announced[0] === '魔方陣を消しました', JSON.stringify(state.announced));
        }
    }
    // The same order again changes nothing, and says nothing.
    await page.evaluate(() => { window.__announced = []; });
    await page.click('#Command1');
    state = await page.evaluate(readPage);
    check('a Create that changes nothing announces nothing', state.announced.length === 0, JSON.stringify(state.announced));
}

// What screen readers are given: Chromium's own accessibility tree, over CDP;
// Firefox's roles and names, from the DOM.
async function accessibility(page) {
    await clickItem(page, 1);
    await page.click('#Command1');
    if (browserName === 'chromium') {
        const cdp = await page.createCDPSession();
        const { nodes } = await cdp.send('Accessibility.getFullAXTree');
        const byId = new Map(nodes.map((n) => [n.nodeId, n]));
        const role = (n) => n.role && n.role.value;
        const name = (n) => (n.name && n.name.value) || '';
        const prop = (n, p) => ((n.properties || []).find((x) => x.name === p) || {}).value;
        const shown = nodes.filter((n) => !n.ignored);
        const kids = (n) => (n.childIds || []).map((id) => byId.get(id)).filter((c) => c && !c.ignored);
        const button = shown.filter((n) => role(n) === 'button');
        check('the tree has one button, named 作　成, described', button.length === 1 && name(button[0]) === '作\u3000成'
            && button[0].description && button[0].description.value === '選んだ次数の魔方陣を作ります',
            JSON.stringify(button.map(name)));
        const list = shown.filter((n) => role(n) === 'listbox');
        const options = shown.filter((n) => role(n) === 'option');
        const chosen = options.filter((o) => prop(o, 'selected') && prop(o, 'selected').value === true);
        check('the tree has a listbox named with the order chosen, seven options, " 5" selected',
            list.length === 1 && name(list[0]) === '魔方陣の次数（5 を選んでいます）' && options.length === 7
                && chosen.length === 1 && name(chosen[0]).trim() === '5',
            JSON.stringify([list.map(name), options.map(name), chosen.map(name)]));
        const grid = shown.filter((n) => role(n) === 'grid');
        const rows = grid.length === 1 ? kids(grid[0]).filter((r) => role(r) === 'row') : [];
        const cells = rows.map((r) => kids(r).filter((c) => role(c) === 'gridcell'));
        const cellsRight = cells.length === 5 && cells.every((row, y) => row.length === 5 && row.every((c, x) =>
            name(c) === String(entry(5, x + 1, y + 1)) && c.description && c.description.value === (y + 1) + ' 行 ' + (x + 1) + ' 列'));
        check('the tree has a grid named 魔方陣のマス, of five rows of five cells named by number and place',
            grid.length === 1 && name(grid[0]) === '魔方陣のマス' && cellsRight,
            JSON.stringify([grid.map(name), cells.map((r) => r.map(name).join(','))]));
        const live = shown.filter((n) => prop(n, 'live') && prop(n, 'live').value === 'polite');
        check('the tree has a polite live region that says what the Create made',
            live.length >= 1 && live.some((n) => {
                const texts = [];
                const walk = (m) => { texts.push(name(m)); for (const c of kids(m)) walk(c); };
                walk(n);
                return texts.join('').includes('5 × 5 の魔方陣、縦・横・斜めの和は 65');
            }), JSON.stringify(live.map(name)));
    } else {
        const dom = await page.evaluate(() => {
            const attr = (sel, a) => [...document.querySelectorAll(sel)].map((e) => e.getAttribute(a));
            const grid = document.querySelector('[role="grid"]');
            return {
                button: [...document.querySelectorAll('button')].map((b) => b.textContent),
                list: attr('[role="listbox"]', 'aria-label'),
                options: [...document.querySelectorAll('[role="listbox"] [role="option"]')]
                    .map((o) => o.textContent + '=' + o.getAttribute('aria-selected')),
                grid: grid && grid.getAttribute('aria-label'),
                rows: [...grid.querySelectorAll('[role="row"]')].filter((r) => !r.hidden).map((r) =>
                    [...r.querySelectorAll('[role="gridcell"]')].filter((c) => !c.hidden)
                        .map((c) => c.textContent + '@' + c.getAttribute('aria-description')).join(',')),
                live: attr('[aria-live="polite"]', 'id').length,
                liveText: [...document.querySelectorAll('[aria-live="polite"]')].map((e) => e.textContent).join(''),
            };
        });
        check('one native button, 作　成', dom.button.length === 1 && dom.button[0] === '作\u3000成', JSON.stringify(dom.button));
        check('a listbox named with the order chosen, " 5" selected',
            dom.list.length === 1 && dom.list[0] === '魔方陣の次数（5 を選んでいます）'
                && dom.options.join() === kItems.map((t, i) => t + '=' + (i === 1)).join(), JSON.stringify(dom));
        const rowsRight = dom.rows.length === 5 && dom.rows.every((r, y) => r === Array.from({ length: 5 },
            (_, x) => entry(5, x + 1, y + 1) + '@' + (y + 1) + ' 行 ' + (x + 1) + ' 列').join(','));
        check('a grid named 魔方陣のマス of five rows of numbered, placed cells', dom.grid === '魔方陣のマス' && rowsRight,
            JSON.stringify(dom.rows.slice(0, 2)));
        check('a polite live region says what the Create made',
            dom.live === 1 && dom.liveText === '5 × 5 の魔方陣、縦・横・斜めの和は 65', dom.liveText);
    }
}

// The faces Chromium draws the window's texts with (CSS.getPlatformFontsForNode):
// an installed Japanese face where there is one, else the page's own.
async function faces(page) {
    const cdp = await page.createCDPSession();
    await cdp.send('DOM.enable');
    await cdp.send('CSS.enable');
    const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
    for (const id of ['Label3', 'Label2', 'Command1', 'List1-6', 'Label14']) {
        const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#' + id });
        const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
        const ok = fonts.length > 0 && fonts.every((f) => f.isCustomFont === (expectedFace === 'embedded'));
        check(id + ' is drawn with ' + (expectedFace === 'embedded' ? 'the page\'s own face alone' : 'installed faces alone'),
            ok, JSON.stringify(fonts));
    }
    await cdp.detach();
}

// The keys, from a fresh page: the focus moves between the two controls,
// the list's keys choose, the button's keys create.
async function keys(page) {
    const focus = () => page.evaluate(() => document.activeElement.id);
    const selected = () => page.evaluate(() =>
        [...document.querySelectorAll('#List1 [aria-selected="true"]')].map((o) => o.textContent).join());
    const shown = () => page.evaluate(() =>
        [...document.querySelectorAll('#cells [role="gridcell"]')].filter((c) => !c.hidden).length);
    // The items drawn with a focus frame.
    const framed = () => page.evaluate(() => [...document.querySelectorAll('#List1 [role="option"]')]
        .filter((o) => getComputedStyle(o).outlineStyle !== 'none').map((o) => o.textContent).join());
    const press = async (key, modifier) => {
        if (modifier)
            await page.keyboard.down(modifier);
        await page.keyboard.press(key);
        if (modifier)
            await page.keyboard.up(modifier);
    };
    check('keys: the button has the focus at the start', (await focus()) === 'Command1');
    await press('Tab');
    check('keys: Tab goes to the list', (await focus()) === 'List1');
    await press('Tab');
    check('keys: Tab from the list comes back to the button', (await focus()) === 'Command1');
    await press('Tab', 'Shift');
    check('keys: Shift+Tab from the button goes to the list', (await focus()) === 'List1');
    await press('Tab', 'Shift');
    check('keys: Shift+Tab from the list goes to the button', (await focus()) === 'Command1');
    await press('Tab');
    check('keys: entering the list chooses nothing', (await selected()) === '');
    check('keys: entering the list with nothing chosen frames " 3", which Space would choose',
        (await framed()) === ' 3', await framed());
    // Digits typed in a row are read together: "1 5" is two presses one
    // right after the other, well within the key table's time for that.
    const steps = [
        ['ArrowDown', ' 3'], ['ArrowDown', ' 5'], ['ArrowUp', ' 3'], ['End', '15'], ['Home', ' 3'], ['PageDown', '15'],
        ['PageUp', ' 3'], ['1', '11'], ['Home', ' 3'], ['1 5', '15'], ['ArrowUp', '13'], ['3', ' 3'], ['ArrowDown', ' 5'],
    ];
    for (const [keys, item] of steps) {
        for (const key of keys.split(' '))
            await press(key);
        const got = await selected();
        const frame = await framed();
        check('keys: ' + keys + ' in the list chooses and frames "' + item + '"', got === item && frame === item,
            got + ' framed: ' + frame);
    }
    await press(' ', 'Control');
    check('keys: Ctrl+Space in the list withdraws the choice', (await selected()) === '', await selected());
    check('keys: with the choice withdrawn " 3" is framed', (await framed()) === ' 3', await framed());
    await press(' ');
    check('keys: Space in the list with nothing chosen chooses " 3"', (await selected()) === ' 3', await selected());
    await press('End');
    await press('Enter');
    check('keys: Enter in the list creates the square of 15', (await shown()) === 225, await shown());
    await press('ArrowUp');
    await press('Tab', 'Shift');
    check('keys: the list out of focus frames no item', (await framed()) === '', await framed());
    await page.evaluate(() => { window.__announced = []; });
    await press(' ');
    check('keys: Space on the button creates the square of 13', (await shown()) === 169, await shown());
    check('keys: Space on the button creates once', (await page.evaluate(() => window.__announced.length)) === 1,
        await page.evaluate(() => JSON.stringify(window.__announced)));
    await press('Tab');
    await press('Home');
    await press('Tab', 'Shift');
    await page.evaluate(() => { window.__announced = []; });
    await press('Enter');
    check('keys: Enter on the button creates the square of 3', (await shown()) === 9, await shown());
    check('keys: Enter on the button creates once', (await page.evaluate(() => window.__announced.length)) === 1,
        await page.evaluate(() => JSON.stringify(window.__announced)));
}

// A phone: the whole window shows, scaled to fit, and works by touch.
async function touch() {
    const session = await launch(browserName, { phone: true });
    try {
        await onPhone(session.browser);
    } finally {
        await session.close();
    }
}

async function onPhone(browser) {
    const page = await open(browser, pagePath, 'phone');
    const fit = await page.evaluate(() => {
        const r = document.getElementById('pelk').getBoundingClientRect();
        const v = window.visualViewport;
        const scale = v ? v.scale : 1;
        return { right: r.right * scale, bottom: r.bottom * scale, left: r.left, top: r.top, scale,
            screen: v ? [v.width * scale, v.height * scale] : [innerWidth, innerHeight],
            laidOut: document.documentElement.clientWidth, windowRight: r.right };
    });
    // Laid out as wide as the window, by the page's viewport tag: a window
    // wider than the page's layout is only zoomed out to, never laid out.
    check('390 × 844: the whole window shows, laid out by the viewport tag and scaled to fit',
        Math.abs(fit.screen[0] - 390) <= 0.5 && Math.abs(fit.screen[1] - 844) <= 0.5
            && fit.left >= 0 && fit.top >= 0 && fit.right <= 390 + 0.5 && fit.bottom <= 844 + 0.5
            && fit.windowRight <= fit.laidOut + 0.5, JSON.stringify(fit));
    const item = await page.$('#List1-6');
    await item.tap();
    const button = await page.$('#Command1');
    await button.tap();
    const state = await page.evaluate(readPage);
    checkSquare('390 × 844, by touch: 15 then the button', state, 15);
    await page.close();
}

// At 100 to 200 % (device pixels per CSS pixel, as a zoom or a high-dpi
// screen gives): every text fits its box (its own width and height, at
// most), with the square of 15 on show.
async function zoomed(browser) {
    for (const scale of [1, 1.25, 1.5, 2]) {
        const page = await open(browser, pagePath, { width: 1024, height: 768, deviceScaleFactor: scale });
        await clickItem(page, 6);
        await page.click('#Command1');
        const cut = await page.evaluate(() => {
            const boxes = [...document.querySelectorAll('#Command1, .label, #List1 [role="option"], .cell')]
                .filter((e) => !e.hidden && e.offsetParent !== null);
            return boxes.filter((e) => {
                const range = document.createRange();
                range.selectNodeContents(e);
                const text = range.getBoundingClientRect();
                const box = e.getBoundingClientRect();
                return text.width > 0 && (text.left < box.left - 0.5 || text.right > box.right + 0.5
                    || text.top < box.top - 0.5 || text.bottom > box.bottom + 0.5);
            }).map((e) => e.id || e.textContent);
        });
        check('at a device scale of ' + scale * 100 + ' %, every text inside its box', cut.length === 0, JSON.stringify(cut.slice(0, 5)));
        await page.close();
    }
}

// The page is all there is: opened from disk, it asks for nothing but
// itself (and what it carries as data: addresses).
async function selfContained(browser) {
    const page = await browser.newPage();
    const asked = [];
    page.on('request', (request) => asked.push(request.url()));
    const own = 'file://' + require('path').resolve(pagePath);
    await page.goto(own);
    await page.waitForSelector('#pelk[data-ready="true"]', { timeout: 60000 });
    await clickItem(page, 6);
    await page.click('#Command1');
    const others = asked.filter((url) => url !== own && !url.startsWith('data:'));
    check('the page asks for nothing but itself', asked.includes(own) && others.length === 0, JSON.stringify(others));
    await page.close();
}

// The window as the page carries it, drawn before the module has started
// (its compilation held back for good): every control at the Qt window's
// rectangle with its text, cell 1 showing empty, the controls named.
async function beforeTheModule(browser) {
    const page = await browser.newPage();
    await setViewport(page, { width: 1024, height: 768 });
    await page.evaluateOnNewDocument(() => {
        const never = () => new Promise(() => {});
        WebAssembly.instantiate = never;
        WebAssembly.instantiateStreaming = never;
        WebAssembly.compile = never;
    });
    await page.goto('file://' + require('path').resolve(pagePath));
    const state = await page.evaluate(readPage);
    const carried = await page.evaluate(() => ({
        started: document.getElementById('pelk').dataset.ready === 'true',
        title: document.title,
        texts: ['Command1', 'Label3', 'Label2', 'Label14'].map((id) => document.getElementById(id).textContent),
        items: [...document.querySelectorAll('#List1 [role="option"]')].map((o) => o.textContent),
        button: document.getElementById('Command1').tagName,
        grid: document.querySelector('[role="grid"]').getAttribute('aria-label'),
    }));
    const wrong = Object.entries(kRects).filter(([id, r]) => {
        const got = state.controls[id];
        return id === 'Label14' ? got[0] !== r[0] || got[1] !== r[1] || got[2] < r[2] || got[3] !== r[3]
            : got.join() !== r.join();
    });
    check('before the module starts: every control stands at the Qt window\'s rectangle',
        !carried.started && wrong.length === 0,
        JSON.stringify({ started: carried.started, wrong: wrong.map(([id]) => [id, state.controls[id]]) }));
    check('before the module starts: the title, the captions and the items are shown',
        carried.title === 'Form1' && carried.texts.join() === '作\u3000成,魔\u3000方\u3000陣,マス,by Quenlar'
            && carried.items.join() === kItems.join(), JSON.stringify(carried));
    check('before the module starts: a native button, a listbox named with no order chosen, the grid named',
        carried.button === 'BUTTON' && state.listName === '魔方陣の次数（選んでいません）' && carried.grid === '魔方陣のマス',
        JSON.stringify([carried.button, state.listName, carried.grid]));
    checkSquare('before the module starts', state, -1);
    await page.close();
}

// Without JavaScript: one line says the page needs it, and nothing else
// shows (no window that would not work).
async function noJavaScript(browser) {
    const page = await browser.newPage();
    await page.setJavaScriptEnabled(false);
    await page.goto('file://' + require('path').resolve(pagePath));
    const shown = await page.evaluate(() => document.body.innerText.trim());
    check('without JavaScript: one line says the page needs it, and nothing else shows',
        shown === 'mahoujin: this page needs JavaScript', JSON.stringify(shown));
    await page.close();
}

// A browser without WebAssembly: one line says the page cannot run, and no
// window is half made.
async function noWebAssembly(browser) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await page.goto('file://' + require('path').resolve(pagePath));
    await page.waitForFunction(() => !document.getElementById('failure').hidden, { timeout: 60000 });
    const state = await page.evaluate(() => ({
        line: document.getElementById('failure').textContent,
        controls: document.getElementById('pelk').children.length,
    }));
    check('without WebAssembly: one line says the page cannot run, and nothing else shows',
        /^mahoujin: this browser cannot run the page \(.+\)$/.test(state.line) && !state.line.includes('\n')
            && state.controls === 0, JSON.stringify(state));
    await page.close();
}

async function main() {
    const session = await launch(browserName);
    try {
        let page = await open(session.browser, pagePath, { width: 1024, height: 768 });
        if (browserName === 'chromium')
            await faces(page);
        await mouseAndCopy(page);
        await accessibility(page);
        await page.close();
        page = await open(session.browser, pagePath, { width: 1024, height: 768 });
        await page.evaluate(listen);
        await keys(page);
        await page.close();
        await beforeTheModule(session.browser);
        await noWebAssembly(session.browser);
        // Firefox's WebDriver BiDi cannot turn JavaScript off.
        if (browserName === 'chromium')
            await noJavaScript(session.browser);
        // Firefox tells no requests for file: addresses.
        if (browserName === 'chromium')
            await selfContained(session.browser);
        if (browserName === 'chromium')
            await zoomed(session.browser);
    } finally {
        await session.close();
    }
    await touch();
}

main().then(() => {
    console.log(passed + ' passed, ' + failed + ' failed');
    process.exit(failed === 0 ? 0 : 1);
}, (error) => {
    console.log('FAIL: ' + browserName + ': ' + (error && error.stack ? error.stack : error));
    console.log(passed + ' passed, ' + (failed + 1) + ' failed');
    process.exit(1);
});
