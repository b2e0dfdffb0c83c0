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
        // A phone's Firefox lays a page with no viewport tag out as wide as
        // the phone, not 980 px: Firefox answers a size (open()) only once
        // the page in the tab, about:blank with no tag, is laid out at it.
        const phone = options.phone ? { 'browser.viewport.desktopWidth': kPhone.width } : {};
        browser = await puppeteer.launch({
            browser: 'firefox', executablePath, headless: true, userDataDir: profile, protocolTimeout: 120000,
            extraPrefsFirefox: {
                'browser.shell.checkDefaultBrowser': false,
                'app.update.enabled': false,
                'dom.meta-viewport.enabled': Boolean(options.phone),
                ...phone,
            },
        });
    }
    return {
        browser,
        async close() {
            await browser.close().catch(() => {});
            fs.rmSync(profile, { recursive: true, force: true });
        },
    };
}

// Sets the page's viewport (puppeteer's setViewport). Over WebDriver BiDi
// puppeteer sends the size and a screen orientation side by side; Firefox
// ESR 140 (Debian 12's without its security updates) knows no orientation
// command, and is held to the size it was sent, read back from the page.
async function setViewport(page, viewport) {
    try {
        await page.setViewport(viewport);
    } catch (error) {
        if (!/unknown command emulation\.setScreenOrientationOverride/.test(String(error)))
            throw error;
        const wanted = [viewport.width, viewport.height, viewport.deviceScaleFactor || 1];
        const taken = (w) => [innerWidth, innerHeight, devicePixelRatio].every((v, i) => Math.abs(v - w[i]) <= 0.01);
        await page.waitForFunction(taken, { timeout: 10000 }, wanted).catch(async () => {
            const got = await page.evaluate(() => [innerWidth, innerHeight, devicePixelRatio]);
            throw new Error('the browser took the viewport ' + JSON.stringify(got) + ', not ' + JSON.stringify(wanted));
        });
    }
}

// The page opened from disk, its window built; 'phone' for a phone's screen
// and touch. Firefox is given the screen's size alone: the phone's layout
// is its prefs' (launch()), and a tap is touch input all the same.
async function open(browser, file, viewport) {
    const page = await browser.newPage();
    if (viewport === 'phone')
        await setViewport(page, browser.protocol === 'webDriverBiDi' ? { ...kPhone }
            : { ...kPhone, isMobile: true, hasTouch: true });
    else if (viewport)
        await setViewport(page, viewport);
    await page.goto('file://' + path.resolve(file));
    await page.waitForSelector('#pelk[data-ready="true"]', { timeout: 60000 });
    return page;
}

module.exports = { launch, open, setViewport };
