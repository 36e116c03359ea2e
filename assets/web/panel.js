// The web panel: pairs with the code the desktop panel shows, then presses
// the desktop panel's buttons over a WebSocket and shows what it shows.
// When the program cannot be reached the page says so and takes no taps,
// and it tries again by itself; only a token the program no longer knows
// (it was dropped, or the program started afresh) brings the pairing back.
"use strict";

const tokenKey = "lumica482.token";
const closeUnpaired = 4001;
const firstRetryMs = 500;
const longestRetryMs = 8000;
const $ = (id) => document.getElementById(id);
let socket = null;
let retryMs = firstRetryMs;

function showPairing(message) {
  $("pairing").hidden = false;
  $("panel").hidden = true;
  $("pairMessage").textContent = message || "";
  $("code").value = "";
  setLink(false);
}

function setLink(on) {
  $("link").textContent = on ? "接続中" : "未接続";
  $("link").className = "link " + (on ? "on" : "off");
}

// While the program is out of reach every button is disabled, so that no
// tap is dropped without a sign; the next state enables what it allows.
function setLost(lost) {
  $("lost").hidden = !lost;
  if (lost) {
    for (const button of document.querySelectorAll("button[data-action]"))
      button.disabled = true;
  }
}

function pairingRefusal(reply, body) {
  if (reply.status === 429)
    return "コードの入力が続けて誤っています。" + (body.retryAfter || 1) + "秒待ってからもう一度入力してください。";
  if (body.error === "full")
    return "これ以上の端末は登録できません。";
  return "コードが違います。操作盤の表示を確かめてください。";
}

async function pair(code) {
  let reply;
  try {
    reply = await fetch("/pair", {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ code: code }),
    });
  } catch (error) {
    showPairing("プログラムと接続できません。プログラムが動いているか確かめてください。");
    return;
  }
  const body = await reply.json().catch(() => ({}));
  if (!reply.ok || !body.token) {
    showPairing(pairingRefusal(reply, body));
    return;
  }
  sessionStorage.setItem(tokenKey, body.token);
  connect();
}

// The token goes with the opening of the socket, so that the program takes
// it at once, however many other sockets wait for their place.
function connect() {
  const token = sessionStorage.getItem(tokenKey);
  if (!token) {
    showPairing();
    return;
  }
  socket = new WebSocket("ws://" + location.host + "/ws?token=" + encodeURIComponent(token));
  socket.onmessage = (event) => {
    const message = JSON.parse(event.data);
    if (message.type === "state") {
      retryMs = firstRetryMs;
      $("pairing").hidden = true;
      $("panel").hidden = false;
      setLost(false);
      setLink(true);
      render(message);
    }
  };
  socket.onclose = (event) => {
    socket = null;
    setLink(false);
    if (event.code === closeUnpaired) {
      sessionStorage.removeItem(tokenKey);
      setLost(false);
      showPairing("ペアリングが解除されました。もう一度コードを入力してください。");
      return;
    }
    setLost(true);
    setTimeout(connect, retryMs);
    retryMs = Math.min(retryMs * 2, longestRetryMs);
  };
}

function lamp(id, lit, text) {
  $(id).classList.toggle("lit", lit);
  if (text !== undefined)
    $(id).textContent = text;
}

function toggle(button, on) {
  button.classList.toggle("on", on);
  button.setAttribute("aria-pressed", on ? "true" : "false");
}

function render(state) {
  $("route").textContent = state.route || "\u00a0";
  $("section").textContent = state.section || "\u00a0";
  $("stop").textContent = state.stop || "\u00a0";
  lamp("tape", state.tapeUsable, state.tapeCaption);
  lamp("light", state.backlight > 0, ["OFF", "ON1", "ON2"][state.backlight] || "OFF");
  lamp("night", state.lateNight);
  lamp("blank", state.displayCleared);
  for (const button of document.querySelectorAll("button[data-action]")) {
    const enabled = state.enabled ? state.enabled[button.dataset.action] : true;
    button.disabled = enabled === false;
  }
  for (const button of document.querySelectorAll("button[data-light]"))
    toggle(button, Number(button.dataset.light) === state.backlight);
  toggle($("lateNightButton"), !!state.lateNight);
  toggle($("clearButton"), !!state.displayCleared);
}

function press(action) {
  if (socket && socket.readyState === WebSocket.OPEN)
    socket.send(JSON.stringify({ type: "press", action: action }));
}

window.addEventListener("DOMContentLoaded", () => {
  for (const button of document.querySelectorAll("button[data-action]"))
    button.addEventListener("click", () => press(button.dataset.action));
  $("pairForm").addEventListener("submit", (event) => {
    event.preventDefault();
    pair($("code").value.trim());
  });
  // The code travels after # (from the QR code), never to the server's log.
  const fromLink = new URLSearchParams(location.hash.slice(1)).get("code");
  history.replaceState(null, "", location.pathname);
  if (fromLink)
    pair(fromLink);
  else
    connect();
});
