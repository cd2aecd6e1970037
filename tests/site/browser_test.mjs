// The site in a real browser (Debian's chromium, headless), loaded from
// file:// as a member who unzipped it would: no console error and no request
// outside the site's folder; the logs sort by mouse and by keyboard; on a
// phone's width no page scrolls sideways; axe-core finds no WCAG 2 A or AA
// violation and html-validate no error; printed, the log's header repeats on
// every page; with scripts off every table is there.
//
// usage: node browser_test.mjs BIN_DIR WORK_DIR [PICTURES_DIR]
// PICTURES_DIR: where to put a player page's pictures (desktop and phone).
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { createRequire } from "node:module";
import puppeteer from "puppeteer-core";
import { HtmlValidate } from "html-validate";

const require = createRequire(import.meta.url);
const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

const [binDir, work, pictures] = process.argv.slice(2);
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
}

// A season with post-season games, its site.
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });
const env = { ...process.env, XDG_STATE_HOME: path.join(work, "state") };
execFileSync(path.join(binDir, "gamelog-sample"), ["season", "--teams", "4", "--players-per-team", "20", "--games", "40"], { cwd: work, env });
execFileSync(path.join(binDir, "gamelog"), ["site", "season", "--out", "site", "-q"], { cwd: work, env });
const site = path.join(work, "site");

// The pages to look at: the index, a team's, a hitter's, a pitcher's and a two-way player's.
const players = fs.readdirSync(path.join(site, "players")).filter((f) => f.endsWith(".html")).sort();
const kinds = (f) => {
  const text = fs.readFileSync(path.join(site, "players", f), "utf8");
  return [text.includes('id="hitting"'), text.includes('id="pitching"'), text.includes('-post"')];
};
const pick = (want) => players.find((f) => want(...kinds(f)));
const pages = {
  index: "index.html",
  team: "teams/team-1.html",
  hitter: "players/" + pick((h, p, post) => h && !p && post),
  pitcher: "players/" + pick((h, p) => p && !h),
  twoWay: "players/" + pick((h, p) => h && p),
};
for (const [what, page] of Object.entries(pages)) check(!page.endsWith("undefined"), `the season has a ${what} page`);

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--allow-file-access-from-files", "--font-render-hinting=none"],
});
const siteUrl = pathToFileURL(site).href + "/";

// A page opened with what it said and asked for kept.
async function open(relative, { viewport = { width: 1280, height: 900 }, scripts = true } = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.setJavaScriptEnabled(scripts);
  const seen = { errors: [], outside: [] };
  page.on("console", (m) => m.type() === "error" && seen.errors.push(m.text()));
  page.on("pageerror", (e) => seen.errors.push(String(e)));
  page.on("requestfailed", (r) => seen.errors.push(`${r.url()}: ${r.failure()?.errorText}`));
  await page.setRequestInterception(true);
  page.on("request", (r) => {
    if (!r.url().startsWith(siteUrl)) {
      seen.outside.push(r.url());
      r.abort();
    } else {
      r.continue();
    }
  });
  await page.goto(siteUrl + relative, { waitUntil: "load" });
  return { page, seen };
}

const validator = new HtmlValidate({ extends: ["html-validate:recommended"] });

for (const [what, relative] of Object.entries(pages)) {
  const { page, seen } = await open(relative);
  check(seen.errors.length === 0, `${what}: no console error ${seen.errors.join("; ")}`);
  check(seen.outside.length === 0, `${what}: no request outside the site ${seen.outside.join(" ")}`);
  // Every link of the page leads to a file of the site.
  const links = await page.$$eval("a[href]", (as) => as.map((a) => a.href));
  const broken = links.filter((l) => !l.startsWith(siteUrl) || !fs.existsSync(new URL(l).pathname));
  check(broken.length === 0, `${what}: every link leads to a file of the site ${broken.slice(0, 3).join(" ")}`);
  await page.evaluate(axeSource);
  const axe = await page.evaluate(() =>
    window.axe.run(document, { runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"] } }));
  const violations = axe.violations.map((v) => `${v.id} (${v.nodes.length}): ${v.nodes[0]?.target}`);
  check(violations.length === 0, `${what}: axe-core finds no WCAG 2 A/AA violation ${violations.join("; ")}`);
  const report = await validator.validateFile(path.join(site, relative));
  const errors = report.results.flatMap((r) => r.messages.map((m) => `${m.ruleId} line ${m.line}: ${m.message}`));
  check(report.valid, `${what}: html-validate finds no error ${errors.slice(0, 5).join("; ")}`);
  await page.close();

  // On a phone's width the page does not scroll sideways; its tables scroll in their boxes.
  const phone = await open(relative, { viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } });
  const widths = await phone.page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
  check(widths[0] <= widths[1], `${what}: at 390 px the page is ${widths[0]} px wide, the screen ${widths[1]}`);
  await phone.page.close();
}

// The column's cells, top to bottom, as numbers where they are.
const column = (page, table, index) => page.$$eval(`${table} tbody tr`, (rows, i) => rows.map((r) => r.cells[i].textContent), index);
const ordered = (values, up) => values.every((v, i) => i === 0 || (up ? Number(values[i - 1]) <= Number(v) : Number(values[i - 1]) >= Number(v)));

{
  const { page } = await open(pages.hitter);
  const table = "#hitting-log";
  const log = `table:has(${table})`;
  const headers = await page.$$eval(`${log} thead th`, (ths) => ths.map((th) => th.textContent));
  const h = headers.indexOf("H");
  const dates = await column(page, log, 0);
  // A click on H sorts up, another down, aria-sort says which.
  const button = await page.$(`${log} thead th:nth-child(${h + 1}) button`);
  check(button !== null, "a log's headers hold buttons");
  await button.click();
  check(ordered(await column(page, log, h), true), "a click on H sorts the games up by hits");
  check((await page.$eval(`${log} thead th:nth-child(${h + 1})`, (th) => th.getAttribute("aria-sort"))) === "ascending", "aria-sort says ascending");
  await button.click();
  check(ordered(await column(page, log, h), false), "a second click sorts them down");
  check((await page.$eval(`${log} thead th:nth-child(${h + 1})`, (th) => th.getAttribute("aria-sort"))) === "descending", "aria-sort says descending");
  // By keyboard: Tab to the Date header's button, Enter; the games come back in the order they were played.
  await page.focus("body");
  let reached = false;
  for (let i = 0; i < 200 && !reached; i++) {
    await page.keyboard.press("Tab");
    reached = await page.evaluate((sel) => document.activeElement === document.querySelector(sel), `${log} thead th:first-child button`);
  }
  check(reached, "Tab reaches the Date header's button");
  await page.keyboard.press("Enter");
  check(JSON.stringify(await column(page, log, 0)) === JSON.stringify(dates), "Enter on Date sorts the games by date, as they were played");
  check((await page.$$eval(`${log} thead th[aria-sort]`, (ths) => ths.length)) === 1, "one column says it is sorted");
  // The header stays in view while the log scrolls in its box.
  const stays = await page.evaluate((sel) => {
    const box = document.querySelector(sel).closest(".scroll");
    const th = box.querySelector("thead th");
    box.scrollTop = box.scrollHeight;
    return Math.abs(th.getBoundingClientRect().top - box.getBoundingClientRect().top) < 3;
  }, log);
  check(stays, "the header stays in view while the log scrolls");
  // Printed: the log's header on every page, no navigation.
  const pdf = path.join(work, "printed.pdf");
  await page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
  const info = execFileSync("pdfinfo", [pdf], { encoding: "utf8" });
  const count = Number(/Pages:\s+(\d+)/.exec(info)[1]);
  // A page that goes on with a table begins with its header, never with a game's row.
  const tops = [];
  for (let p = 2; p <= count; p++) {
    const text = execFileSync("pdftotext", ["-f", String(p), "-l", String(p), "-layout", pdf, "-"], { encoding: "utf8" });
    tops.push(text.split("\n").find((l) => l.trim()) ?? "");
  }
  const size = /Page size:\s+([\d.]+) x ([\d.]+)/.exec(info);
  check(count > 1 && Number(size[1]) > Number(size[2]), `printed on ${count} landscape pages`);
  check(tops.length > 0 && tops.every((l) => !/^\s*[A-Z][a-z]{2} \d\d\s/.test(l)),
        `every printed page after the first begins with a header: ${tops.map((l) => l.trim().slice(0, 16)).join(" | ")}`);
  const navigation = execFileSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" });
  const banner = await page.$eval(".banner", (b) => b.textContent.trim());
  check(!navigation.includes(banner) && !navigation.includes("CSV file"), "printed without the banner, the trail and the file links");
  await page.close();
}

// With scripts off: every table and row is there, and no button.
{
  const on = await open(pages.twoWay);
  const off = await open(pages.twoWay, { scripts: false });
  const rows = (p) => p.$$eval("table tbody tr", (rs) => rs.length);
  const onRows = await rows(on.page);
  check(onRows > 0 && onRows === (await rows(off.page)), `with scripts off the page has all its ${onRows} rows`);
  check((await off.page.$$("thead button")).length === 0, "with scripts off no header is a dead button");
  check((await off.page.$$("svg[role=img] title")).length === 2, "a two-way player's page has a chart of each log, titled");
  await on.page.close();
  await off.page.close();
}

// Pictures of a player's page as a member first sees it, on a desktop and on a phone.
if (pictures) {
  fs.mkdirSync(pictures, { recursive: true });
  for (const [name, viewport] of [["site-desktop.png", { width: 1280, height: 800 }],
                                  ["site-phone.png", { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true }]]) {
    const { page } = await open(pages.hitter, { viewport });
    await page.screenshot({ path: path.join(pictures, name) });
    await page.close();
  }
}

await browser.close();
console.log(failures ? `${failures} checks failed` : "all checks passed");
process.exit(failures ? 1 : 0);
