#!/usr/bin/python3
"""Drives the web panel in a real browser (Debian's chromium, headless, through
Selenium and chromedriver) as a phone would, and talks with the test that
started it on its standard streams:

  it prints "AT n" when the page shows stop n and waits for "OK n" (the test
  has checked the real board); at the end it prints "DESKTOP", waits for
  "CLICKED" (the test pressed データ戻し on the desktop panel) and checks that
  the page followed. It checks what a screen reader hears and the contrast
  of small text, turns the phone sideways (844 x 390) and checks that every
  control fits without scrolling, then prints "QUIT" and waits for "QUITTED"
  (the test quit the program): the page must say so and disable its buttons
  ("LOST"). It waits for "RESTARTED <code>" (the program runs again): the
  page must find it by itself and, its token being gone with the old
  program, ask for the new code, which it types ("BACK").
  Exit 0 when all went as expected."""
import argparse
import sys

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

parser = argparse.ArgumentParser()
parser.add_argument("--url", required=True)
parser.add_argument("--code", required=True)
parser.add_argument("--stops", required=True, help="the route's stop names, comma separated")
parser.add_argument("--chromedriver", default="/usr/bin/chromedriver")
parser.add_argument("--screenshot", help="save the page here once the first stop shows")
args = parser.parse_args()
stops = args.stops.split(",")


def say(line):
    print(line, flush=True)


def expect(line):
    got = sys.stdin.readline().strip()
    if got != line:
        raise SystemExit(f"expected {line!r} from the test, got {got!r}")


# The contrast of every small text shown (under 24 px, or 18.66 px bold)
# against the first background behind it that is not transparent; the
# text of disabled buttons is exempt, as it is meant to look faded.
CONTRAST_SCRIPT = """
const channels = (text) => text.match(/[\\d.]+/g).map(Number);
const luminance = ([r, g, b]) => [r, g, b].map((v) => {
  v /= 255; return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
}).reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
const background = (element) => {
  for (; element; element = element.parentElement) {
    const c = channels(getComputedStyle(element).backgroundColor);
    if (c.length < 4 || c[3] > 0) return c;
  }
  return [255, 255, 255];
};
const low = [];
for (const element of document.querySelectorAll("body *")) {
  if (!element.getClientRects().length || element.closest("[hidden], button:disabled")) continue;
  if (![...element.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim())) continue;
  const style = getComputedStyle(element);
  const size = parseFloat(style.fontSize), bold = Number(style.fontWeight) >= 700;
  if (size >= 24 || (bold && size >= 18.66)) continue;
  const a = luminance(channels(style.color)), b = luminance(background(element));
  const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
  if (ratio < 4.5) low.push(element.textContent.trim().slice(0, 12) + " " + ratio.toFixed(2));
}
return low;
"""

options = webdriver.ChromeOptions()
for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
             "--window-size=390,844", "--no-first-run", "--disable-extensions"):
    options.add_argument(flag)
# A phone held upright.
options.add_experimental_option("mobileEmulation", {
    "deviceMetrics": {"width": 390, "height": 844, "pixelRatio": 2.0}, "userAgent":
    "Mozilla/5.0 (Linux; Android 13) AppleWebKit/537.36 (KHTML, like Gecko) Mobile"})
browser = webdriver.Chrome(service=Service(executable_path=args.chromedriver), options=options)
wait = WebDriverWait(browser, 20)
try:
    # Typing the code, as a user without a camera does.
    browser.get(args.url)
    wait.until(lambda b: b.find_element(By.ID, "pairing").is_displayed())
    browser.find_element(By.ID, "code").send_keys(args.code)
    browser.find_element(By.CSS_SELECTOR, "#pairForm button").click()
    wait.until(lambda b: b.find_element(By.ID, "panel").is_displayed())
    if browser.find_element(By.ID, "link").text != "接続中":
        raise SystemExit("the page does not say it is connected")

    def buttons():
        return browser.find_elements(By.CSS_SELECTOR, "button[data-action]")

    def check_accessibility():
        stop_button = browser.find_element(By.CSS_SELECTOR, 'button[data-action="tapeStop"]')
        if stop_button.accessible_name != "放送停止":
            raise SystemExit(f"■ is named {stop_button.accessible_name!r}")
        pressed = {b.get_attribute("data-action"): b.get_attribute("aria-pressed")
                   for b in buttons() if b.get_attribute("aria-pressed") is not None}
        if pressed != {"backlightOff": "true", "backlightOn1": "false", "backlightOn2": "false",
                       "lateNight": "false", "clear": "false"}:
            raise SystemExit(f"the toggles tell {pressed}")
        tap("backlightOn1")
        wait.until(lambda b: b.find_element(By.CSS_SELECTOR, 'button[data-action="backlightOn1"]')
                   .get_attribute("aria-pressed") == "true")
        if browser.execute_script('return document.querySelector("#stop").closest("[aria-live]") === null'):
            raise SystemExit("a new stop is not announced")
        low = browser.execute_script(CONTRAST_SCRIPT)
        if low:
            raise SystemExit(f"small text below 4.5:1: {low}")

    def turn_sideways():
        browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 844, "height": 390, "deviceScaleFactor": 2, "mobile": True,
            "screenOrientation": {"type": "landscapePrimary", "angle": 90}})
        wait.until(lambda b: b.execute_script("return innerWidth") == 844)

    def check_fits():
        outside = browser.execute_script("""
            const out = [];
            if (document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth)
              out.push("the page scrolls: " + document.documentElement.scrollWidth + "x" + document.documentElement.scrollHeight);
            for (const b of document.querySelectorAll("button[data-action]")) {
              const r = b.getBoundingClientRect();
              if (r.top < 0 || r.left < 0 || r.bottom > innerHeight || r.right > innerWidth || r.height < 40)
                out.push(b.dataset.action + " at " + [r.left, r.top, r.right, r.bottom].map(Math.round));
            }
            return out;""")
        if outside:
            raise SystemExit(f"sideways, not every control fits: {outside}")

    def tap(action):
        browser.find_element(By.CSS_SELECTOR, f'button[data-action="{action}"]').click()

    def shows(stop):
        wait.until(lambda b: b.find_element(By.ID, "stop").text == stop)

    for action in ("route", "digit1", "digit2", "section", "digit1"):
        tap(action)
    wait.until(lambda b: b.find_element(By.ID, "route").text == "12")
    tap("reset")
    shows(stops[0])
    if args.screenshot:
        browser.save_screenshot(args.screenshot)
    for n, stop in enumerate(stops, start=1):
        if n > 1:
            tap("stepNext")
            shows(stop)
        say(f"AT {n}")
        expect(f"OK {n}")

    say("DESKTOP")
    expect("CLICKED")
    shows(stops[-2])
    say("FOLLOWED")

    check_accessibility()
    turn_sideways()
    check_fits()

    say("QUIT")
    expect("QUITTED")
    lost = browser.find_element(By.ID, "lost")
    wait.until(lambda b: lost.is_displayed())
    if lost.text != "プログラムと接続できません。再接続しています…":
        raise SystemExit(f"the page says {lost.text!r} when the program is gone")
    enabled = [b.get_attribute("data-action") for b in buttons() if b.is_enabled()]
    if enabled:
        raise SystemExit(f"buttons still enabled without the program: {enabled}")
    if browser.find_element(By.ID, "pairing").is_displayed():
        raise SystemExit("the page asks to pair again while the program is merely gone")
    say("LOST")

    line = sys.stdin.readline().split()
    if len(line) != 2 or line[0] != "RESTARTED":
        raise SystemExit(f"expected RESTARTED <code> from the test, got {line!r}")
    wait = WebDriverWait(browser, 30)
    wait.until(lambda b: b.find_element(By.ID, "pairing").is_displayed())
    browser.find_element(By.ID, "code").send_keys(line[1])
    browser.find_element(By.CSS_SELECTOR, "#pairForm button").click()
    wait.until(lambda b: b.find_element(By.ID, "panel").is_displayed())
    wait.until(lambda b: b.find_element(By.ID, "link").text == "接続中")
    if lost.is_displayed() or not browser.find_element(By.CSS_SELECTOR, 'button[data-action="route"]').is_enabled():
        raise SystemExit("the page did not come back to life")
    say("BACK")
finally:
    browser.quit()
