// What a desktop browser does with the mouse and keys that WebKit's WPE input leaves undone.
// Runs in every frame before the page's own scripts, so its window listeners come first in
// the capturing phase and after the page's target and ancestor listeners in the bubbling one.
// showCursor(name) hands the CSS cursor the pointer is over to the UI process; the page never
// sees it.
(showCursor => {
  'use strict';

  // WebKit's own context menu: the web process marks it as showing when it asks for it, and WPE
  // neither shows nor dismisses it, so the page would get no mouse event ever after. The page's
  // contextmenu event still fires; only the engine's menu is not asked for.
  addEventListener('contextmenu', event => event.preventDefault());

  const isTextField = element => element instanceof HTMLTextAreaElement ||
      (element instanceof HTMLInputElement && !/^(button|checkbox|color|file|hidden|image|radio|range|reset|submit)$/.test(element.type));
  const isEditable = element => element instanceof Element &&
      (isTextField(element) || element instanceof HTMLSelectElement || element.isContentEditable);

  // ---- Click counts. WebKit 2.38 gives every press detail 1; counted here with the window's
  // double-click time and rectangle. Where WebKit counts itself its count stands, from the first
  // press it counts as a second one.
  const kDoubleClickTime = 500, kDoubleClickSlop = 2;
  const nativeDetail = Object.getOwnPropertyDescriptor(UIEvent.prototype, 'detail').get;
  const counted = new WeakMap();  // trusted mouse events -> their click count
  const clicks = {count: 0, x: 0, y: 0, time: 0, button: -1, webkitCounts: false};
  Object.defineProperty(UIEvent.prototype, 'detail', {
    configurable: true,
    enumerable: true,
    get() {
      const own = counted.get(this);
      return own === undefined ? nativeDetail.call(this) : own;
    },
  });
  const breaksSequence = event => Math.abs(event.screenX - clicks.x) > kDoubleClickSlop ||
      Math.abs(event.screenY - clicks.y) > kDoubleClickSlop || event.timeStamp - clicks.time > kDoubleClickTime;
  const countsClicks = event => event.isTrusted && !clicks.webkitCounts;

  addEventListener('mousedown', event => {
    if (!event.isTrusted) return;
    if (nativeDetail.call(event) > 1) clicks.webkitCounts = true;
    if (!countsClicks(event)) return;
    if (!breaksSequence(event) && event.button === clicks.button) {
      ++clicks.count;
    } else {
      clicks.count = 1;
      clicks.x = event.screenX;
      clicks.y = event.screenY;
    }
    clicks.time = event.timeStamp;
    clicks.button = event.button;
    counted.set(event, clicks.count);
  }, true);
  addEventListener('mousemove', event => {
    if (countsClicks(event) && clicks.count && breaksSequence(event)) clicks.count = 0;
  }, true);
  addEventListener('mouseup', event => {
    if (countsClicks(event)) counted.set(event, clicks.count);
  }, true);
  addEventListener('click', event => {
    if (!countsClicks(event)) return;
    counted.set(event, clicks.count);
    if (clicks.count !== 2 || event.button !== 0) return;
    const target = event.target;
    const init = {
      bubbles: true, cancelable: true, composed: true, view: window, detail: 2,
      screenX: event.screenX, screenY: event.screenY, clientX: event.clientX, clientY: event.clientY,
      ctrlKey: event.ctrlKey, shiftKey: event.shiftKey, altKey: event.altKey, metaKey: event.metaKey,
      button: event.button, buttons: event.buttons,
    };
    // After the click's own dispatch, as a browser fires it.
    setTimeout(() => target.dispatchEvent(new MouseEvent('dblclick', init)));
  }, true);

  // ---- Selection by double and triple clicks and by dragging (WPE's WebKit has no drag
  // handling at all). Also where WebKit counts clicks itself: 2.48's own word selection runs on
  // across blocks whose texts have no space between them. A press the page prevented selects
  // nothing.
  const wordClass = character => /[\p{L}\p{N}_]/u.test(character) ? 1 : /\s/u.test(character) ? 2 : 3;
  // The run of word characters, of spaces, or of other characters around offset.
  const runAround = (text, offset) => {
    if (!text.length) return [0, 0];
    const at = Math.min(offset, text.length - 1);
    const kind = wordClass(text[at]);
    let start = at, end = at + 1;
    while (start > 0 && wordClass(text[start - 1]) === kind) --start;
    while (end < text.length && wordClass(text[end]) === kind) ++end;
    return [start, end];
  };
  const lineAround = (text, offset) => {
    const start = text.lastIndexOf('\n', offset - 1) + 1;
    const end = text.indexOf('\n', offset);
    return [start, end < 0 ? text.length : end];
  };
  const selectAt = (x, y, count, field) => {
    if (field) {
      // WebKit has put the caret where the press was.
      const [start, end] = (count === 2 ? runAround : lineAround)(field.value, field.selectionStart);
      field.setSelectionRange(start, end);
      return;
    }
    const caret = document.caretRangeFromPoint(x, y);
    if (!caret) return;
    const selection = getSelection();
    const node = caret.startContainer;
    if (count === 2) {
      if (node.nodeType !== Node.TEXT_NODE) return;
      const [start, end] = runAround(node.data, caret.startOffset);
      selection.setBaseAndExtent(node, start, node, end);
    } else {
      selection.collapse(node, caret.startOffset);
      selection.modify('move', 'backward', 'paragraphboundary');
      selection.modify('extend', 'forward', 'paragraphboundary');
    }
  };
  const selectable = element => element instanceof Element && !element.closest('a[href], img, [draggable=true]') &&
      getComputedStyle(element).webkitUserSelect !== 'none';

  let press = null;  // the left press being held: its event and the caret at its point
  let dragged = null;  // the selection a drag made, as [anchor node, offset, focus node, offset]
  addEventListener('mousedown', event => {
    press = null;
    dragged = null;
    if (!event.isTrusted || event.button !== 0 || event.shiftKey || !selectable(event.target)) return;
    const caret = isTextField(event.target) ? null : document.caretRangeFromPoint(event.clientX, event.clientY);
    press = {event, caret};
  }, true);
  addEventListener('mousemove', event => {
    if (!press || !press.caret) return;
    if (!(event.buttons & 1) || press.event.defaultPrevented) {
      press = null;
      return;
    }
    const focus = document.caretRangeFromPoint(event.clientX, event.clientY);
    if (!focus) return;
    dragged = [press.caret.startContainer, press.caret.startOffset, focus.startContainer, focus.startOffset];
    getSelection().setBaseAndExtent(...dragged);
  }, true);
  addEventListener('mouseup', event => {
    if (!event.isTrusted || event.button !== 0 || !press) return;
    const {event: down} = press;
    const count = event.detail;  // this script's count, or WebKit's
    const made = dragged;
    press = null;
    dragged = null;
    if (down.defaultPrevented) return;
    // WebKit's own release collapses a selection that its press fell into: set ours after it.
    if (made) {
      setTimeout(() => getSelection().setBaseAndExtent(...made));
    } else if (count >= 2) {
      const field = isTextField(down.target) ? down.target : null;
      setTimeout(() => selectAt(down.clientX, down.clientY, count, field));
    }
  }, true);

  // ---- Keyboard scrolling of the page and of its scrollable boxes, for the keys WebKit's WPE
  // leaves alone (it scrolls for Space and Shift+Space itself). A key the page prevented, a key
  // with Ctrl, Alt or Meta, and a key in an editable field do not scroll.
  // WebKit's own steps: a line, and for a page four fifths of what shows (as its Space scrolls).
  const kLineStep = 40;
  const pageStep = size => Math.max(Math.floor(size * 0.8), 1);
  const room = (element, vertical, forward) => {
    const position = vertical ? element.scrollTop : element.scrollLeft;
    const extent = vertical ? element.scrollHeight - element.clientHeight : element.scrollWidth - element.clientWidth;
    return forward ? position < extent : position > 0;
  };
  const scrollerFor = (start, vertical, forward) => {
    const page = document.scrollingElement || document.documentElement;
    for (let element = start; element && element !== page && element !== document.body; element = element.parentElement) {
      const style = getComputedStyle(element);
      const overflow = vertical ? style.overflowY : style.overflowX;
      if ((overflow === 'auto' || overflow === 'scroll') && room(element, vertical, forward)) return element;
    }
    return page;
  };
  // [vertical, forward, distance for the scroller's visible size and scroll size]
  const keys = {
    ArrowDown: [true, true, () => kLineStep],
    ArrowUp: [true, false, () => kLineStep],
    ArrowRight: [false, true, () => kLineStep],
    ArrowLeft: [false, false, () => kLineStep],
    PageDown: [true, true, pageStep],
    PageUp: [true, false, pageStep],
    End: [true, true, (size, whole) => whole],
    Home: [true, false, (size, whole) => whole],
  };
  let lastPressed = null;  // where keyboard scrolling starts when nothing is focused
  addEventListener('mousedown', event => { if (event.isTrusted) lastPressed = event.target; }, true);
  addEventListener('keydown', event => {
    const key = keys[event.key];
    if (!key || !event.isTrusted || event.ctrlKey || event.altKey || event.metaKey || isEditable(event.target)) return;
    const [vertical, forward, distance] = key;
    const focused = document.activeElement;
    const start = focused && focused !== document.body ? focused : lastPressed;
    // After every listener of the page has had the key.
    setTimeout(() => {
      if (event.defaultPrevented) return;
      const scroller = scrollerFor(start, vertical, forward);
      const isPage = scroller === (document.scrollingElement || document.documentElement);
      const size = vertical ? (isPage ? innerHeight : scroller.clientHeight) : (isPage ? innerWidth : scroller.clientWidth);
      const whole = vertical ? scroller.scrollHeight : scroller.scrollWidth;
      const by = (forward ? 1 : -1) * distance(size, whole);
      if (vertical) scroller.scrollTop += by; else scroller.scrollLeft += by;
    });
  });

  // ---- The cursor, as WebKit would pick it: the element's CSS cursor (its keyword after any
  // images), and for auto the hand over links, the I-beam over editable content and over text.
  const overText = (x, y) => {
    const caret = document.caretRangeFromPoint(x, y);
    if (!caret || caret.startContainer.nodeType !== Node.TEXT_NODE) return false;
    const node = caret.startContainer, range = document.createRange();
    for (const at of [caret.startOffset - 1, caret.startOffset]) {
      if (at < 0 || at >= node.length || /\s/u.test(node.data[at])) continue;
      range.setStart(node, at);
      range.setEnd(node, at + 1);
      for (const box of range.getClientRects()) {
        if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) return true;
      }
    }
    return false;
  };
  const cursorAt = (element, x, y) => {
    const css = getComputedStyle(element).cursor.split(',').pop().trim();
    if (css !== 'auto') return css;
    if (element.closest('a[href], area[href]')) return 'pointer';
    if (isTextField(element) || element.isContentEditable) return 'text';
    return overText(x, y) ? 'text' : 'default';
  };
  let shown = null;
  addEventListener('mousemove', event => {
    if (!event.isTrusted) return;
    const element = document.elementFromPoint(event.clientX, event.clientY);
    if (!element) return;
    const cursor = cursorAt(element, event.clientX, event.clientY);
    if (cursor === shown) return;
    shown = cursor;
    showCursor(cursor);
  }, true);
  // Whatever shows once the pointer is back is asked again.
  addEventListener('mouseout', event => { if (!event.relatedTarget) shown = null; }, true);
})
