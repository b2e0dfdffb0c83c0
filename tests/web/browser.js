// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// Starts Debian's Chromium or Firefox ESR headless, each with a fresh
// profile, driven through puppeteer-core (Chromium over CDP, Firefox over
// WebDriver BiDi); for the web page's checks (check_page.js) and its
// benchmark (bench/web.js).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
// The client, where scripts/setup.sh test installs it for every tree on the
// machine, or from an npm ci of one's own beside this file. Run as a script,
// this file fails when there is none.
const puppeteer = require(require.resolve('puppeteer-core',
    { paths: [__dirname, '/usr/local/lib/mahoujin-web-client'] }));

// A phone's screen, in CSS pixels.
const kPhone = { width: 390, height: 844 };

const kBrowsers = {
    chromium: '/usr/bin/chromium',
    firefox: '/usr/bin/firefox-esr',
};

// launch(name, { phone }) -> { browser, close() }; the profile goes with
// close(). A phone's Firefox lays pages out by their viewport tag, as Firefox
// for Android does (Chromium does for a page opened as 'phone').
async function launch(name, options = {}) {
    const executablePath = kBrowsers[name];
    if (!executablePath)
        throw new Error('no such browser: ' + name);
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'mahoujin-' + name + '-'));
    let browser;
    if (name === 'chromium') {
        const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile];
        // Chromium's sandbox refuses to run as root.
        if (process.getuid && process.getuid() === 0)
            args.push('--no-sandbox');
        browser = await puppeteer.launch({ executablePath, headless: true, args, protocolTimeout: 120000 });
    } else {
        browser = await puppeteer.launch({
            // On a phone, Firefox never answers the page's size (open()): the
            // commands after it wait for it to time out.
            browser: 'firefox', executablePath, headless: true, userDataDir: profile,
            protocolTimeout: options.phone ? 15000 : 120000,
            extraPrefsFirefox: {
                'browser.shell.checkDefaultBrowser': false,
                'app.update.enabled': false,
                'dom.meta-viewport.enabled': Boolean(options.phone),
            },
        });
    }
    return {
        browser,
        async close() {
            // A browser that does not close within a while is ended: Firefox
            // holds its closing while a command it never answers is pending.
            let timer;
            const late = new Promise((resolve) => { timer = setTimeout(resolve, 5000, 'late'); });
            const closed = browser.close().catch(() => {});
            if ((await Promise.race([closed, late])) === 'late' && browser.process())
                browser.process().kill('SIGKILL');
            clearTimeout(timer);
            fs.rmSync(profile, { recursive: true, force: true });
        },
    };
}

// The page opened from disk, its window built; 'phone' for a phone's screen
// and touch.
async function open(browser, file, viewport) {
    const page = await browser.newPage();
    if (viewport === 'phone' && (await browser.version()).toLowerCase().includes('firefox')) {
        // Firefox applies the size at once but, laying pages out by their
        // viewport tag, does not answer (launch() times it out soon): the
        // page's own sizes tell.
        await page.setViewport({ ...kPhone, hasTouch: true }).catch(() => {});
    } else if (viewport) {
        await page.setViewport(viewport === 'phone' ? { ...kPhone, isMobile: true, hasTouch: true } : viewport);
    }
    await page.goto('file://' + path.resolve(file));
    await page.waitForSelector('#pelk[data-ready="true"]', { timeout: 60000 });
    return page;
}

module.exports = { launch, open };
