#!/usr/bin/python3
"""Drives the running calculator through the accessibility bus alone, as a screen reader
would: finds its window and controls by role and name, fills the fields through the
editable-text interface, presses buttons through the action interface, reads the result
label back and checks that each change is announced with the events a screen reader
listens to, the text as shown and the description as it is to be spoken. Knows the program
only as AT-SPI shows it.

  atspi_driver.py calculate          the tree, 2 + 3 = gives 5 and = again 5 again, C
                                     nothing, 2 / 0 gives error and / again error again
  atspi_driver.py extents NAME       prints the screen rectangle of the control NAME
  atspi_driver.py menu ITEM...       checks that the open pop-up menu has exactly these items
  atspi_driver.py choose ITEM        chooses ITEM in the open pop-up menu
  atspi_driver.py text NAME          prints the text of the control NAME

NAME is the control's English name; the driver looks for the name of the language that
LC_ALL (or LANG) gives it, which is that of the program it drives, and so for the window,
whose caption is Калькулятор in every language.

Exit code 0 when every check held, 1 with the failed check on stderr."""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

Role = Atspi.Role
APPLICATION = "calculator"
# The window's and the controls' names in the languages the program has them in, English
# elsewhere.
TRANSLATED = {
    "de": {"Calculator": "Rechner", "result": "Ergebnis", "first number": "erste Zahl",
           "second number": "zweite Zahl", "multiply": "mal", "divide": "geteilt durch",
           "equals": "gleich", "clear": "löschen"},
}
LANGUAGE = (os.environ.get("LC_ALL") or os.environ.get("LANG") or "C")[:2]


def named(english):
    return TRANSLATED.get(LANGUAGE, {}).get(english, english)


WINDOW = named("Calculator")
FIELDS = [named(n) for n in ["first number", "second number"]]
BUTTONS = [named(n) for n in ["plus", "minus", "multiply", "divide", "equals", "clear"]]
RESULT = named("result")
# What a screen reader may act on when the result changes: the label's text and description,
# and the notification the label raises, which is what Orca speaks for an object that does
# not have the focus.
ANNOUNCEMENTS = ["object:text-changed:insert", "object:property-change:accessible-description",
                 "object:state-changed:showing"]


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe, seconds=20):
    deadline = time.monotonic() + seconds
    while True:
        pump()
        try:
            value = probe()
        except GLib.Error:
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            fail(f"timed out waiting for {what}")
        time.sleep(0.05)


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def descendants(node):
    for child in children(node):
        if child is not None:
            yield child
            yield from descendants(child)


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def application():
    desktop = Atspi.get_desktop(0)
    return next((app for app in children(desktop) if app and app.get_name() == APPLICATION), None)


def window():
    app = wait_for(f"the application {APPLICATION} on the bus", application)
    return wait_for(f"a frame named {WINDOW}", lambda: next(
        (w for w in children(app) if w.get_role() == Role.FRAME and w.get_name() == WINDOW
         and showing(w)), None))


def controls(frame):
    """The shown controls of the window by name, with their roles."""
    found = {}
    for node in descendants(frame):
        if node.get_role() in (Role.TEXT, Role.PUSH_BUTTON, Role.LABEL) and showing(node):
            found[node.get_name()] = node
    return found


def check_tree(found):
    roles = {name: node.get_role() for name, node in found.items()}
    expected = {**{n: Role.TEXT for n in FIELDS}, **{n: Role.PUSH_BUTTON for n in BUTTONS},
                RESULT: Role.LABEL}
    if roles != expected:
        fail(f"controls {sorted((n, r.value_nick) for n, r in roles.items())}, expected "
             f"{sorted((n, r.value_nick) for n, r in expected.items())}")


def text_of(node):
    return node.get_text(0, node.get_character_count())


def set_field(field, text):
    if not field.set_text_contents(text):
        fail(f"the bus refused the text of {field.get_name()}")
    wait_for(f"{field.get_name()} to read {text!r}", lambda: text_of(field) == text)


def press(button):
    """The action interface's first action, and the click it starts run to its end: the
    button is drawn pressed until its click has run."""
    if not button.do_action(0):
        fail(f"{button.get_name()} refused its action")
    pressed = Atspi.StateType.PRESSED
    wait_for(f"the click of {button.get_name()}",
             lambda: not button.get_state_set().contains(pressed))


def caption_in(notification):
    """The text of the notification's one child, a label without a name, which a screen
    reader shows in braille; None when it has another shape."""
    if notification.get_child_count() != 1:
        return None
    caption = notification.get_child_at_index(0)
    if caption is None or caption.get_role() != Role.LABEL or caption.get_name() or \
            caption.get_parent() != notification or caption.get_index_in_parent() != 0:
        return None
    return text_of(caption)


class Announcements:
    """The announcing events about the result, as (type, data): the label's own, with the text
    inserted and the description, and the showing of a notification named like it, with the
    description and the caption in it."""

    def __init__(self):
        self.seen = []
        self.listener = Atspi.EventListener.new(self.record)
        for kind in ANNOUNCEMENTS:
            self.listener.register(kind)

    def record(self, event):
        source = event.source
        if source is None or source.get_name() != RESULT:
            return
        if event.type == "object:state-changed:showing" and (
                source.get_role() != Role.NOTIFICATION or not event.detail1):
            return
        if event.type == "object:state-changed:showing":
            data = (source.get_description(), caption_in(source))
        else:
            # Qt's bridge sends the object, not the new description, with a description change.
            data = event.any_data if isinstance(event.any_data, str) else source.get_description()
        self.seen.append((event.type, data))

    def expect(self, text, spoken, once=False):
        """The announcements of text, to be spoken as spoken, and nothing else since the last
        expect: the bus keeps one program's events in order, so whatever an earlier action
        announced has arrived by now. Qt adds text changes of its own when the caption
        changes; with once, for a caption set to the text it had, each announcement comes
        exactly once."""
        insert, description, showing = ANNOUNCEMENTS
        wanted = {(insert, text), (description, spoken), (showing, (spoken, text))}
        wait_for(f"the announcements {sorted(wanted)} (seen: {self.seen})",
                 lambda: wanted <= set(self.seen), seconds=10)
        if set(self.seen) != wanted or (once and len(self.seen) != len(wanted)):
            fail(f"announced {self.seen}, expected {'only ' if once else ''}{sorted(wanted)}")
        self.seen.clear()


def expect_result(label, announcements, text, once=False):
    """The label reads text, described as it is spoken: a number ends with a no-break space
    (which keeps a screen reader from adding a full stop), "error" is said as it is."""
    spoken = text + "\u00a0" if text[0].isdigit() else text
    wait_for(f"the label to read {text!r}", lambda: text_of(label) == text)
    if label.get_description() != spoken:
        fail(f"the label's description is {label.get_description()!r}, not {spoken!r}")
    if label.get_name() != RESULT:
        fail(f"the label's name changed to {label.get_name()!r}")
    announcements.expect(text, spoken, once)


def calculate():
    frame = window()
    everything = len(FIELDS) + len(BUTTONS) + 1  # and the result label
    found = wait_for("the controls", lambda: (lambda c: c if len(c) == everything else None)(
        controls(frame)))
    check_tree(found)
    label = found[RESULT]
    if label.get_state_set().contains(Atspi.StateType.FOCUSABLE):
        fail("the result label is focusable")
    if text_of(label) != "" or label.get_description() != "":
        fail(f"the label reads {text_of(label)!r} before any =")
    announcements = Announcements()
    set_field(found[named("first number")], "2")
    set_field(found[named("second number")], "3")
    press(found[named("plus")])
    press(found[named("equals")])
    expect_result(label, announcements, "5")
    print("2 + 3 = reads 5 and was announced")
    # A result given again is announced again; C, which sets no caption, announces nothing.
    press(found[named("equals")])
    expect_result(label, announcements, "5", once=True)
    press(found[named("clear")])
    press(found[named("equals")])
    expect_result(label, announcements, "5", once=True)
    print("= again announced 5 again, C nothing")
    set_field(found[named("first number")], "2")
    set_field(found[named("second number")], "0")
    press(found[named("divide")])
    expect_result(label, announcements, "error")
    press(found[named("divide")])
    expect_result(label, announcements, "error", once=True)
    print("2 / 0 reads error and was announced, / again again")


def control(english):
    name = named(english)
    return wait_for(f"a control named {name}", lambda: controls(window()).get(name))


def extents(name):
    box = control(name).get_extents(Atspi.CoordType.SCREEN)
    print(box.x, box.y, box.width, box.height)


def menu_items():
    """The items of the pop-up menu that is open. Qt lists no pop-up among the application's
    windows; a screen reader meets a menu by the focus of its first item, so the driver
    moves into it with Down (X11 only) and takes the menu from the focused item. A menu that
    maps late misses the first Down, so Down is pressed again until an item has the focus;
    which item it is does not matter."""
    focused = []
    listener = Atspi.EventListener.new(
        lambda event: event.detail1 and focused.append(event.source))
    listener.register("object:state-changed:focused")

    def focused_item():
        item = next((f for f in focused if f.get_role() == Role.MENU_ITEM), None)
        if item is None:
            subprocess.run(["xdotool", "key", "Down"], check=True)
            time.sleep(0.5)
        return item
    item = wait_for("a focused menu item", focused_item)
    listener.deregister("object:state-changed:focused")
    return [c for c in children(item.get_parent()) if c.get_role() == Role.MENU_ITEM]


def menu(items):
    names = [e.get_name() for e in menu_items()]
    if names != items:
        fail(f"the menu reads {names}, expected {items}")
    print(f"menu {names}")


def choose(item):
    entry = next((e for e in menu_items() if e.get_name() == item), None)
    if entry is None or not entry.do_action(0):
        fail(f"no menu item {item} to choose")


def text(name):
    print(text_of(control(name)))


def main(argv):
    commands = {"calculate": calculate, "extents": lambda: extents(argv[2]),
                "menu": lambda: menu(argv[2:]), "choose": lambda: choose(argv[2]),
                "text": lambda: text(argv[2])}
    if len(argv) < 2 or argv[1] not in commands:
        fail(f"usage: {argv[0]} {'|'.join(commands)} ...")
    commands[argv[1]]()


if __name__ == "__main__":
    main(sys.argv)
