// The web panel: pairs with the code the desktop panel shows, then presses
// the desktop panel's buttons over a WebSocket and shows what it shows.
"use strict";

const tokenKey = "lumica482.token";
const $ = (id) => document.getElementById(id);
let socket = null;
let retryMs = 500;

function showPairing(message) {
  $("pairing").hidden = false;
  $("panel").hidden = true;
  $("pairMessage").textContent = message || "";
  setLink(false);
}

function setLink(on) {
  $("link").textContent = on ? "接続中" : "未接続";
  $("link").className = "link " + (on ? "on" : "off");
}

async function pair(code) {
  const reply = await fetch("/pair", {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ code: code }),
  });
  const body = await reply.json().catch(() => ({}));
  if (!reply.ok || !body.token) {
    showPairing(body.error === "full" ? "これ以上の端末は登録できません。"
                                      : "コードが違います。操作盤の表示を確かめてください。");
    return;
  }
  sessionStorage.setItem(tokenKey, body.token);
  connect();
}

function connect() {
  const token = sessionStorage.getItem(tokenKey);
  if (!token) {
    showPairing();
    return;
  }
  socket = new WebSocket("ws://" + location.host + "/ws");
  socket.onopen = () => socket.send(JSON.stringify({ type: "hello", token: token }));
  socket.onmessage = (event) => {
    const message = JSON.parse(event.data);
    if (message.type === "state") {
      retryMs = 500;
      $("pairing").hidden = true;
      $("panel").hidden = false;
      setLink(true);
      render(message);
    }
  };
  socket.onclose = (event) => {
    socket = null;
    setLink(false);
    if (event.code === 4001) {
      sessionStorage.removeItem(tokenKey);
      showPairing("ペアリングが解除されました。もう一度コードを入力してください。");
      return;
    }
    setTimeout(connect, retryMs);
    retryMs = Math.min(retryMs * 2, 8000);
  };
}

function lamp(id, lit, text) {
  $(id).classList.toggle("lit", lit);
  if (text !== undefined)
    $(id).textContent = text;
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
    button.classList.toggle("on", Number(button.dataset.light) === state.backlight);
  $("lateNightButton").classList.toggle("on", !!state.lateNight);
  $("clearButton").classList.toggle("on", !!state.displayCleared);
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
