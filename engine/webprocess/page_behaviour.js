// What a desktop browser does with the mouse and keys that WebKit's WPE input leaves undone.
// Runs in every frame before the page's own scripts, so its window listeners come first in
// the capturing phase and after the page's target and ancestor listeners in the bubbling one.
// showCursor(name) hands the CSS cursor the pointer is over to the UI process, and
// noteUserInput() tells the web process that the user pressed a button or a key; the page sees
// neither.
((showCursor, noteUserInput) => {
  'use strict';

  // The user's own presses: a page can dispatch events, but not trusted ones.
  const noteTrusted = event => { if (event.isTrusted) noteUserInput(); };
  addEventListener('mousedown', noteTrusted, true);
  addEventListener('keydown', noteTrusted, true);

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

  // ---- Keys a desktop browser answers itself and WPE leaves to its embedder: Ctrl+A outside a
  // field selects the whole page, Alt+Left and Alt+Right go back and forward in the history.
  // Each after every listener of the page has had the key, unless one prevented it.
  const browserKey = event => {
    const only = (ctrl, alt) => event.ctrlKey === ctrl && event.altKey === alt && !event.shiftKey && !event.metaKey;
    if (only(true, false) && event.key.toLowerCase() === 'a' && !isEditable(event.target)) {
      return () => getSelection().selectAllChildren(document.body || document.documentElement);
    }
    if (only(false, true) && event.key === 'ArrowLeft') return () => history.back();
    if (only(false, true) && event.key === 'ArrowRight') return () => history.forward();
    return null;
  };
  addEventListener('keydown', event => {
    const act = event.isTrusted ? browserKey(event) : null;
    if (act) setTimeout(() => { if (!event.defaultPrevented) act(); });
  });

  // ---- Select lists. WPE draws no popup of its own, so an open list is drawn here, in the page
  // (in a closed shadow tree on the root element, above everything), where it reaches the
  // frames and the mouse and keys like the rest of the page. While it is open it takes the
  // mouse over it and every key; a choice sets the select and fires input and change.
  const kRowHeight = 20, kMaxRows = 20;
  const isMenuList = element => element instanceof HTMLSelectElement && !element.multiple && element.size <= 1 &&
      !element.disabled;
  const choosable = option => !option.disabled && !(option.parentElement instanceof HTMLOptGroupElement &&
      option.parentElement.disabled);
  let list = null;  // the open list: {select, host, panel, rows: [{option, element}], at: row highlighted}

  const highlight = at => {
    if (!list || at < 0 || at >= list.rows.length) return;
    const previous = list.rows[list.at];
    if (previous) previous.element.style.cssText = previous.style;
    list.at = at;
    const row = list.rows[at];
    row.element.style.cssText = row.style + 'background:#1e6fd9;color:#fff;';
    const top = row.element.offsetTop, panel = list.panel;
    if (top < panel.scrollTop) panel.scrollTop = top;
    else if (top + kRowHeight > panel.scrollTop + panel.clientHeight) panel.scrollTop = top + kRowHeight - panel.clientHeight;
  };
  // The next choosable row from at in direction step, at most count rows on; at itself if none.
  const stepFrom = (at, step, count) => {
    let found = at;
    for (let i = at + step, moved = 0; i >= 0 && i < list.rows.length && moved < count; i += step) {
      if (list.rows[i].option) {
        found = i;
        ++moved;
      }
    }
    return found;
  };
  const closeList = chosen => {
    if (!list) return;
    const {select, host} = list;
    list = null;
    host.remove();
    if (!chosen || chosen.index === select.selectedIndex) return;
    select.selectedIndex = chosen.index;
    select.dispatchEvent(new Event('input', {bubbles: true, composed: true}));
    select.dispatchEvent(new Event('change', {bubbles: true}));
  };
  const openList = select => {
    closeList(null);
    const style = getComputedStyle(select);
    const host = document.createElement('nembra-select-list');
    host.style.cssText = 'all:initial !important;position:fixed !important;left:0 !important;top:0 !important;' +
        'z-index:2147483647 !important;cursor:default !important;';
    const root = host.attachShadow({mode: 'closed'});
    const panel = document.createElement('div');
    const rows = [];
    const addRow = (text, option, indent) => {
      const element = document.createElement('div');
      element.textContent = text || '\u00a0';
      const rowStyle = `height:${kRowHeight}px;line-height:${kRowHeight}px;padding:0 6px 0 ${indent ? 18 : 6}px;` +
          (option ? (choosable(option) ? '' : 'color:#888;') : 'font-weight:bold;');
      element.style.cssText = rowStyle;
      panel.appendChild(element);
      rows.push({option: option && choosable(option) ? option : null, element, style: rowStyle});
    };
    for (const child of select.children) {
      if (child instanceof HTMLOptionElement) {
        if (!child.hidden) addRow(child.label, child, false);
      } else if (child instanceof HTMLOptGroupElement) {
        addRow(child.label, null, false);
        for (const option of child.children) {
          if (option instanceof HTMLOptionElement && !option.hidden) addRow(option.label, option, true);
        }
      }
    }
    const box = select.getBoundingClientRect();
    const height = Math.min(rows.length, kMaxRows) * kRowHeight + 2;
    const below = box.bottom + height <= innerHeight || box.top < height;
    panel.style.cssText = `position:fixed;left:${box.left}px;top:${below ? box.bottom : box.top - height}px;` +
        `min-width:${box.width}px;max-height:${height - 2}px;box-sizing:content-box;overflow-y:auto;` +
        `background:#fff;color:#000;border:1px solid #767676;font:${style.font};white-space:nowrap;` +
        'cursor:default;user-select:none;-webkit-user-select:none;';
    root.appendChild(panel);
    document.documentElement.appendChild(host);
    list = {select, host, panel, rows, at: -1};
    const selected = rows.findIndex(row => row.option && row.option.index === select.selectedIndex);
    highlight(selected >= 0 ? selected : stepFrom(-1, 1, 1));
  };
  const rowAt = (x, y) => list.rows.findIndex(row => {
    const box = row.element.getBoundingClientRect();
    return row.option && x >= box.left && x < box.right && y >= box.top && y < box.bottom;
  });

  let closedBy = null;  // the press that closed the list on its select, which must not open it again
  const onList = event => list && event.target === list.host;
  for (const type of ['mousedown', 'mouseup', 'click', 'dblclick', 'mousemove', 'contextmenu']) {
    addEventListener(type, event => {
      if (!list || !event.isTrusted) return;
      if (!onList(event)) {
        if (type === 'mousedown') {
          if (event.target === list.select) closedBy = event;
          closeList(null);
        }
        return;
      }
      event.preventDefault();
      event.stopImmediatePropagation();
      const at = rowAt(event.clientX, event.clientY);
      if (type === 'mousemove' && at >= 0) highlight(at);
      if (type === 'mouseup' && event.button === 0 && at >= 0) closeList(list.rows[at].option);
    }, true);
  }
  addEventListener('mousedown', event => {
    const select = event.target;
    if (closedBy === event) event.preventDefault();
    if (closedBy === event || !event.isTrusted || event.button !== 0 || event.defaultPrevented || !isMenuList(select)) return;
    // Instead of WebKit's own list, which WPE does not draw.
    event.preventDefault();
    select.focus({preventScroll: true});
    openList(select);
  });
  addEventListener('keydown', event => {
    if (!list || !event.isTrusted) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    const rows = Math.max(1, Math.floor(list.panel.clientHeight / kRowHeight) - 1);
    switch (event.key) {
      case 'ArrowDown': return event.altKey ? closeList(list.rows[list.at]?.option) : highlight(stepFrom(list.at, 1, 1));
      case 'ArrowUp': return event.altKey ? closeList(list.rows[list.at]?.option) : highlight(stepFrom(list.at, -1, 1));
      case 'PageDown': return highlight(stepFrom(list.at, 1, rows));
      case 'PageUp': return highlight(stepFrom(list.at, -1, rows));
      case 'Home': return highlight(stepFrom(-1, 1, 1));
      case 'End': return highlight(stepFrom(list.rows.length, -1, 1));
      case 'Enter': case ' ': case 'Tab': return closeList(list.rows[list.at]?.option);
      case 'Escape': return closeList(null);
      default: return undefined;
    }
  }, true);
  addEventListener('keydown', event => {
    const select = event.target;
    if (list || !event.isTrusted || event.defaultPrevented || !isMenuList(select)) return;
    const opens = (event.key === ' ' && !event.altKey && !event.ctrlKey) || event.key === 'F4' ||
        (event.altKey && (event.key === 'ArrowDown' || event.key === 'ArrowUp'));
    if (!opens) return;
    event.preventDefault();
    openList(select);
  });
  // The list closes when its select loses the focus, the window resizes, or something that
  // carries the select scrolls; a log or ticker scrolling elsewhere on the page leaves it open.
  const closesList = event => {
    if (event.type === 'blur') return event.target === list.select;
    if (event.type === 'scroll') return !onList(event) && event.target instanceof Node && event.target.contains(list.select);
    return true;
  };
  for (const type of ['blur', 'scroll', 'resize']) {
    addEventListener(type, event => { if (list && closesList(event)) closeList(null); }, true);
  }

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
