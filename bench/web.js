// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The web page's figures, in one browser, each against its baseline of the
// same run, rounds interleaved:
// - first contentful paint of mahoujin.html opened from disk, against a
//   static page with the same elements, styles and face and no module (the
//   page's own DOM once built, its scripts taken out);
// - Create 3 -> 15 (the list's choice and the button's click, then the
//   layout it causes), against the same DOM changes made by plain
//   JavaScript on that static page (plainCreate below: the same model and
//   steps, the square by the same walk, no module);
// - the page's size, whole and gzipped.
//   node web.js chromium|firefox PAGE.html ROUNDS LOOPS PAINTS
// PAINTS loads of each page are timed for the first paint: Chromium gives it
// in steps of 4 ms and its frames come every 16.7 ms, so a median of a few
// loads may fall a step away from another of the same page.
// Prints one line per figure: "NAME page baseline ratio" (milliseconds).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { launch, open, setViewport } = require('../tests/web/browser');

const [browserName, pagePath, roundsText, loopsText, paintsText] = process.argv.slice(2);
const rounds = Number(roundsText || 15);
const loops = Number(loopsText || 40);
const paints = Number(paintsText || 45);

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const mid = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// The page's Create, from the list's item and the button, as a user's click
// reaches it; timed over `loops` transitions 3 -> 15, each after an untimed
// 15 -> 3, with the layout each causes.
function timeCreates(loops, plain) {
    const choose = (i) => document.getElementById('List1-' + i)
        .dispatchEvent(new PointerEvent('pointerdown', { bubbles: true }));
    const create = plain ? () => window.plainCreate() : () => document.getElementById('Command1').click();
    let total = 0;
    for (let i = 0; i < loops; ++i) {
        choose(0);
        create();
        void document.body.offsetHeight;
        choose(6);
        const start = performance.now();
        create();
        void document.body.offsetHeight;
        total += performance.now() - start;
    }
    return total / loops;
}

// Plain JavaScript making the DOM changes the page makes, on the static
// page's elements: the window's model (form/form.h), the Siamese walk, the
// cells' places, captions and rows, the list's choice and the announcement.
function installPlainCreate() {
    const N = 15;
    const cells = [null];
    for (let k = 1; k <= N * N; ++k)
        cells.push({ shown: k === 1, column: 1, row: 1, number: 0, el: document.getElementById('Label1_' + k) });
    const rows = [null, ...document.querySelectorAll('#cells [role="row"]')];
    const counts = rows.map((r, i) => (i === 1 ? 1 : 0));
    const items = [...document.querySelectorAll('#List1 [role="option"]')];
    const list = document.getElementById('List1');
    const announcer = document.getElementById('announcer');
    let order = N;
    let selected = -1;
    list.addEventListener('pointerdown', (event) => {
        const i = items.indexOf(event.target.closest('[role="option"]'));
        if (i < 0 || i === selected)
            return;
        if (selected >= 0) {
            items[selected].setAttribute('aria-selected', 'false');
            items[selected].classList.remove('selected');
        }
        selected = i;
        items[i].setAttribute('aria-selected', 'true');
        items[i].classList.add('selected');
        list.setAttribute('aria-label', '魔方陣の次数（' + Number(items[i].textContent) + ' を選んでいます）');
    });
    const insertInRow = (c) => {
        let before = null;
        for (const other of rows[c.row].children) {
            if (Number(other.dataset.column) > c.column) {
                before = other;
                break;
            }
        }
        rows[c.row].insertBefore(c.el, before);
    };
    window.plainCreate = () => {
        const before = cells.map((c) => c && { shown: c.shown, column: c.column, row: c.row, number: c.number });
        for (let k = 1; k <= order * order; ++k)
            cells[k].shown = false;
        order = selected >= 0 ? Number(items[selected].textContent) : 0;
        const n = order;
        for (let j = 1; j <= n; ++j)
            for (let i = 1; i <= n; ++i) {
                const k = i + (j - 1) * n;
                if (k > 1) {
                    cells[k].shown = true;
                    cells[k].column = i;
                    cells[k].row = j;
                }
            }
        const table = [];
        let x = Math.floor(n / 2) + 1;
        let y = 1;
        table[y * 16 + x] = 1;
        for (let v = 2; v <= n * n; ++v) {
            if (v % n === 1)
                ++y;
            else if (y === 1) {
                y = n;
                ++x;
            } else if (x === n) {
                --y;
                x = 1;
            } else {
                --y;
                ++x;
            }
            table[y * 16 + x] = v;
        }
        for (let r = 1; r <= n; ++r)
            for (let c = 1; c <= n; ++c)
                cells[(r - 1) * n + c].number = table[r * 16 + c];
        for (let k = 1; k <= n * n; ++k)
            cells[k].shown = true;
        let changed = false;
        const dirty = new Set();
        for (let k = 1; k <= N * N; ++k) {
            const was = before[k];
            const c = cells[k];
            const moved = was.column !== c.column || was.row !== c.row;
            if (!moved && was.shown === c.shown && was.number === c.number)
                continue;
            changed = true;
            if (moved) {
                c.el.style.left = 64 + 33 * (c.column - 1) + 'px';
                c.el.style.top = 56 + 33 * (c.row - 1) + 'px';
                c.el.dataset.column = String(c.column);
                c.el.setAttribute('aria-description', c.row + ' 行 ' + c.column + ' 列');
                insertInRow(c);
            }
            if (was.number !== c.number)
                c.el.textContent = c.number === 0 ? '' : String(c.number);
            if (was.shown !== c.shown)
                c.el.hidden = !c.shown;
            if (was.shown) {
                counts[was.row] -= 1;
                dirty.add(was.row);
            }
            if (c.shown) {
                counts[c.row] += 1;
                dirty.add(c.row);
            }
        }
        for (const r of dirty)
            rows[r].hidden = counts[r] === 0;
        if (changed)
            announcer.textContent = n === 0 ? '魔方陣を消しました'
                : n + ' × ' + n + ' の魔方陣、縦・横・斜めの和は ' + (n * (n * n + 1)) / 2;
    };
}

async function firstPaint(browser, file) {
    const page = await browser.newPage();
    await page.goto('file://' + path.resolve(file));
    const fcp = await page.waitForFunction(() => {
        const e = performance.getEntriesByName('first-contentful-paint')[0];
        return e ? e.startTime : 0;
    }, { timeout: 60000, polling: 50 });
    const value = await fcp.jsonValue();
    await page.close();
    return value;
}

async function main() {
    const session = await launch(browserName);
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'mahoujin-bench-web-'));
    try {
        // The static page: the built page's DOM with its scripts taken out.
        const page = await open(session.browser, pagePath);
        const html = await page.evaluate(() => {
            const copy = document.documentElement.cloneNode(true);
            for (const s of copy.querySelectorAll('script, noscript'))
                s.remove();
            copy.querySelector('#pelk').removeAttribute('data-ready');
            return '<!DOCTYPE html>\n' + copy.outerHTML;
        });
        await page.close();
        const staticPath = path.join(work, 'static.html');
        fs.writeFileSync(staticPath, html);

        // Each load after one of the other page, the two taking turns first.
        const painted = { page: [], baseline: [] };
        for (let i = 0; i < paints; ++i) {
            for (const which of i % 2 ? ['baseline', 'page'] : ['page', 'baseline'])
                painted[which].push(await firstPaint(session.browser, which === 'page' ? pagePath : staticPath));
        }

        const withModule = await open(session.browser, pagePath, { width: 1024, height: 768 });
        const plain = await session.browser.newPage();
        await setViewport(plain, { width: 1024, height: 768 });
        await plain.goto('file://' + staticPath);
        await plain.evaluate(installPlainCreate);
        // Both reach the same state first: the square of 15 after one of 3.
        await withModule.evaluate(timeCreates, 3, false);
        await plain.evaluate(timeCreates, 3, true);
        const same = await Promise.all([withModule, plain].map((p) => p.evaluate(() =>
            [...document.querySelectorAll('#cells [role="gridcell"]')].filter((c) => !c.hidden)
                .map((c) => c.style.left + c.style.top + c.textContent + c.getAttribute('aria-description')).join())));
        if (same[0] !== same[1])
            throw new Error('the plain JavaScript baseline does not make the page\'s cells');
        const creates = { page: [], baseline: [] };
        for (let i = 0; i < rounds; ++i) {
            creates.page.push(await withModule.evaluate(timeCreates, loops, false));
            creates.baseline.push(await plain.evaluate(timeCreates, loops, true));
        }

        const bytes = fs.readFileSync(pagePath);
        const line = (name, a, b) => console.log(name + ' ' + a.toFixed(3) + ' ' + b.toFixed(3) + ' '
            + (a / b).toFixed(3));
        line('first_contentful_paint_ms', median(painted.page), median(painted.baseline));
        line('create_3_to_15_ms', median(creates.page), median(creates.baseline));
        console.log('size_bytes ' + bytes.length + ' ' + zlib.gzipSync(bytes, { level: 9 }).length);
    } finally {
        await session.close();
        fs.rmSync(work, { recursive: true, force: true });
    }
}

main().catch((error) => {
    console.error('web.js: ' + browserName + ': ' + (error && error.message ? error.message : error));
    process.exit(1);
});
