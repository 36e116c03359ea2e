#!/usr/bin/python3
"""Drives the web panel in a real browser (Debian's chromium, headless, through
Selenium and chromedriver) as a phone would, and talks with the test that
started it on its standard streams:

  it prints "AT n" when the page shows stop n and waits for "OK n" (the test
  has checked the real board); at the end it prints "DESKTOP", waits for
  "CLICKED" (the test pressed データ戻し on the desktop panel) and checks that
  the page followed. Exit 0 when all went as expected."""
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
finally:
    browser.quit()
