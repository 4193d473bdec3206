"use strict";

const $ = (id) => document.getElementById(id);

// Animation: a canvas wave and a frame counter, both driven by requestAnimationFrame.
(function animate() {
  const canvas = $("wave");
  const g = canvas.getContext("2d");
  let frames = 0;
  let windowStart = performance.now();
  let windowFrames = 0;

  function draw(now) {
    const t = now / 1000;
    g.clearRect(0, 0, canvas.width, canvas.height);
    for (let band = 0; band < 3; band++) {
      g.beginPath();
      for (let x = 0; x <= canvas.width; x += 4) {
        const y = canvas.height / 2 +
          Math.sin(x / 40 + t * (2 + band) + band) * (30 - band * 8) +
          Math.sin(x / 13 - t * 3) * 6;
        if (x === 0) g.moveTo(x, y); else g.lineTo(x, y);
      }
      g.strokeStyle = ["#ff7a18", "#8fd3ff", "#b8f5c4"][band];
      g.lineWidth = 4 - band;
      g.stroke();
    }
    frames++;
    windowFrames++;
    $("frame-count").textContent = frames;
    if (now - windowStart >= 1000) {
      $("fps").textContent = Math.round(windowFrames * 1000 / (now - windowStart));
      windowStart = now;
      windowFrames = 0;
    }
    requestAnimationFrame(draw);
  }
  requestAnimationFrame(draw);
})();

// Input: show what reached the page, so that mouse and keyboard forwarding is visible.
function showInput(text) { $("last-input").textContent = text; }
document.addEventListener("mousedown", (e) => showInput(`button ${e.button} at ${e.clientX}, ${e.clientY}`));
document.addEventListener("keydown", (e) => showInput(`key ${e.key}`));
document.addEventListener("wheel", (e) => showInput(`wheel ${e.deltaY > 0 ? "down" : "up"}`));

$("form").addEventListener("submit", (e) => {
  e.preventDefault();
  const name = $("name").value.trim() || "stranger";
  $("greeting").textContent = `Hello, ${name}!` + ($("agree").checked ? " (box ticked)" : "");
});

// The page functions exist only inside a Nembra tab; opened elsewhere the page says so.
function hasPageFunctions() {
  return typeof window.openURL === "function" && typeof window.closeTab === "function";
}

$("open-link").addEventListener("click", (e) => {
  if (!hasPageFunctions()) {
    $("open-result").textContent = "window.openURL is not here: this page is not in a Nembra tab.";
    return;
  }
  e.preventDefault();
  try {
    const accepted = window.openURL(e.currentTarget.href);
    $("open-result").textContent = accepted ? "Handed to your browser." : "The system refused to open it.";
  } catch (err) {
    $("open-result").textContent = `openURL threw: ${err.message}`;
  }
});

$("close-tab").addEventListener("click", () => {
  if (!hasPageFunctions()) {
    $("open-result").textContent = "window.closeTab is not here: this page is not in a Nembra tab.";
    return;
  }
  // Show the notice first: the last frame that reached the texture before the process ended
  // stays there. Frames still on their way when the process exits are lost, hence the pause.
  $("closed").hidden = false;
  setTimeout(() => window.closeTab(), 500);
});
