#!/usr/bin/env python3
"""Turns a window's layout description into what the program is built from.

The layout (`Unit2.layout.py`) is the one place where a window's controls are
described. The build runs this script for every layout and compiles what it
writes; nothing it writes is committed.

    uigen.py --layout Unit2.layout.py --program dorvelin --out-dir DIR
        writes DIR/Unit2.ui (the form description, loaded at start-up from
        the resource ":/dorvelin/Unit2.ui"), DIR/Unit2_form.h and
        DIR/Unit2_form.cpp: the class TForm2Base (for a form named Form2) that
        loads the form, holds every control as a member named as in the
        layout, and binds each handler that the layout names in HANDLERS
        (Button1Click, ScrollBar1Change, N5Click, FormPaint or Form2Paint:
        control and event) to its control; and DIR/Unit2_handlers.h, their
        declarations, which the window class includes inside its body:

            class TForm2 : public TForm2Base {
            public:
            #include "dorvelin/Unit2_handlers.h"

    uigen.py --layout Main.layout.py --ui-only --out-dir DIR
        writes DIR/Main.ui alone (forms that tests load without a window class).

The layout module defines FORM = dict(name, caption, width, height, sizable=False,
left=, top=, stayOnTop=False) (left and top, given together, place the window's
frame on the screen; without them the desktop places it), CONTROLS = [control(...), ...],
MENU = [...] (see make_ui) and HANDLERS = 'ScrollBar1Change N1Click FormPaint', the
events the window answers, as names separated by spaces or line breaks. An
unknown key, a handler with no control of its name, a handler of an event that
its control does not have, or one named twice stops the build with a message
naming it.
"""
import argparse
import os
import sys
from xml.sax.saxutils import escape


class LayoutError(Exception):
    pass


# The controls of the platform, with the events a handler can be bound to.
CONTROL_EVENTS = {
    'TLabel': (), 'TPanel': (), 'TListBox': (), 'TPaintBox': (), 'TImage': (),
    'TOpenDialog': (), 'TSaveDialog': (),
    'TButton': ('Click',), 'TRadioGroup': ('Click',),
    'TScrollBar': ('Change',), 'TEdit': ('Change',), 'TComboBox': ('Change',),
}
MENU_ITEM_CLASS = 'TMenuItem'
MENU_ITEM_EVENTS = ('Click',)
EVENT_MEMBER = {'Click': 'OnClick', 'Change': 'OnChange', 'Paint': 'OnPaint'}

CONTROL_KEYS = {
    'text', 'caption', 'title', 'fontPx', 'fontBold', 'color', 'fontColor', 'enabled',
    'vertical', 'min', 'max', 'position', 'pageStep', 'picture', 'stretch', 'filter',
    'items', 'columns', 'itemIndex', 'autoSize', 'handCursor', 'frame', 'bevelWidth', 'lowered',
    'itemHeight', 'multiSelect',
}
# Keys that only some classes understand; elsewhere they would pass unnoticed.
CLASS_KEYS = {'itemHeight': ('TListBox',), 'multiSelect': ('TListBox',)}
FORM_KEYS = {'name', 'caption', 'width', 'height', 'sizable', 'left', 'top', 'stayOnTop'}


def prop(name, kind, value, dynamic=False):
    std = ' stdset="0"' if dynamic else ''
    if kind == 'rect':
        x, y, w, h = value
        inner = f'<rect><x>{x}</x><y>{y}</y><width>{w}</width><height>{h}</height></rect>'
    elif kind == 'string':
        inner = f'<string>{escape(value)}</string>'
    elif kind == 'number':
        inner = f'<number>{value}</number>'
    elif kind == 'bool':
        inner = f'<bool>{"true" if value else "false"}</bool>'
    elif kind == 'enum':
        inner = f'<enum>{value}</enum>'
    elif kind == 'cursor':
        inner = f'<cursorShape>{value}</cursorShape>'
    elif kind == 'stringlist':
        inner = '<stringlist>' + ''.join(f'<string>{escape(v)}</string>' for v in value) + '</stringlist>'
    else:
        raise ValueError(kind)
    return f'<property name="{name}"{std}>{inner}</property>'


def control(cls, name, geometry=None, children=(), **p):
    """One control. Keyword properties: text, caption, fontPx, fontBold, color,
    fontColor, enabled, vertical, min, max, position, pageStep, picture,
    stretch, filter, items, columns, itemIndex, autoSize, handCursor, frame
    (False removes a list box's frame), title, bevelWidth (a panel's frame in
    pixels), lowered (a panel's frame sunk instead of raised), itemHeight (a
    list box's row height in pixels for its form's font), multiSelect (a list
    box in which several rows can be selected)."""
    if cls not in CONTROL_EVENTS:
        raise LayoutError(f'control {name}: unknown class {cls!r}')
    unknown = sorted(set(p) - CONTROL_KEYS)
    if unknown:
        raise LayoutError(f'control {name}: unknown key {", ".join(unknown)}')
    misplaced = sorted(k for k in p if k in CLASS_KEYS and cls not in CLASS_KEYS[k])
    if misplaced:
        raise LayoutError(f'control {name}: a {cls} has no {", ".join(misplaced)}')
    if geometry is not None and len(geometry) != 4:
        raise LayoutError(f'control {name}: geometry needs (x, y, width, height)')
    return dict(cls=cls, name=name, geometry=geometry, children=list(children), p=p)


def widget_xml(c, indent):
    pad = ' ' * indent
    out = [f'{pad}<widget class="{c["cls"]}" name="{c["name"]}">']
    props = []
    if c['geometry'] is not None:
        props.append(prop('geometry', 'rect', c['geometry']))
    p = c['p']
    # Range before position, items before the selection: the loader applies them in order.
    # Scroll bars lie horizontally unless the layout says vertical=True.
    if c['cls'] == 'TScrollBar' or 'vertical' in p:
        props.append(prop('orientation', 'enum', 'Qt::Vertical' if p.get('vertical') else 'Qt::Horizontal'))
    if 'min' in p:
        props.append(prop('minimum', 'number', p['min']))
    if 'max' in p:
        props.append(prop('maximum', 'number', p['max']))
    if 'position' in p:
        props.append(prop('value', 'number', p['position']))
    # pageStep is the classic PageSize: the size of the thumb alone; the
    # trough step is the bar's own LargeChange.
    if 'pageStep' in p:
        props.append(prop('pageSize', 'number', p['pageStep']))
    if 'text' in p:
        props.append(prop('text', 'string', p['text']))
    if 'title' in p:
        props.append(prop('title', 'string', p['title']))
    if 'caption' in p:
        props.append(prop('caption', 'string', p['caption']))
    if 'items' in p:
        props.append(prop('items', 'stringlist', p['items']))
    if 'columns' in p:
        props.append(prop('columns', 'number', p['columns']))
    if 'itemIndex' in p:
        props.append(prop('itemIndex', 'number', p['itemIndex']))
    if 'enabled' in p:
        props.append(prop('enabled', 'bool', p['enabled']))
    if 'picture' in p:
        props.append(prop('picture', 'string', p['picture']))
    if 'stretch' in p:
        props.append(prop('stretch', 'bool', p['stretch']))
    if 'filter' in p:
        props.append(prop('filter', 'string', p['filter']))
    if 'autoSize' in p:
        props.append(prop('autoSize', 'bool', p['autoSize']))
    if p.get('handCursor'):
        props.append(prop('cursor', 'cursor', 'PointingHandCursor'))
    if p.get('frame') is False:
        props.append(prop('frameShape', 'enum', 'QFrame::NoFrame'))
    if 'bevelWidth' in p:
        props.append(prop('lineWidth', 'number', p['bevelWidth']))
    if p.get('lowered'):
        props.append(prop('frameShadow', 'enum', 'QFrame::Sunken'))
    if 'itemHeight' in p:
        props.append(prop('itemHeight', 'number', p['itemHeight']))
    if p.get('multiSelect'):
        props.append(prop('multiSelect', 'bool', True))
    if 'fontPx' in p:
        props.append(prop('fontPx', 'number', p['fontPx'], dynamic=True))
    if 'fontBold' in p:
        props.append(prop('fontBold', 'bool', p['fontBold'], dynamic=True))
    if 'color' in p:
        props.append(prop('color', 'string', p['color'], dynamic=True))
    if 'fontColor' in p:
        props.append(prop('fontColor', 'string', p['fontColor'], dynamic=True))
    out += [f'{pad} {x}' for x in props]
    for child in c['children']:
        out += widget_xml(child, indent + 1)
    out.append(f'{pad}</widget>')
    return out


def check_menu(items):
    for it in items:
        if it[0] == 'menu' and len(it) == 4:
            check_menu(it[3])
        elif not (it[0] == 'action' and len(it) == 3):
            raise LayoutError(f'menu entry {it!r}: expected (\'action\', name, text) or (\'menu\', name, title, [items])')


def menu_xml(items, indent, actions):
    """items: list of ('action', name, text) or ('menu', name, title, [items])."""
    pad = ' ' * indent
    out = []
    for it in items:
        if it[0] == 'menu':
            _, name, title, sub = it
            out.append(f'{pad}<widget class="QMenu" name="{name}">')
            out.append(f'{pad} {prop("title", "string", title)}')
            out += menu_xml(sub, indent + 1, actions)
            out.append(f'{pad}</widget>')
    for it in items:
        out.append(f'{pad}<addaction name="{it[1]}"/>')
        if it[0] == 'action':
            actions.append(it)
    return out


def make_ui(form, controls, menu):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<ui version="4.0">', f' <class>{form["name"]}</class>',
             f' <widget class="QMainWindow" name="{form["name"]}">',
             '  ' + prop('windowTitle', 'string', form['caption']),
             '  ' + prop('clientWidth', 'number', form['width'], dynamic=True),
             '  ' + prop('clientHeight', 'number', form['height'], dynamic=True)]
    if form.get('sizable'):
        lines.append('  ' + prop('sizable', 'bool', True, dynamic=True))
    if 'left' in form:
        lines.append('  ' + prop('left', 'number', form['left'], dynamic=True))
        lines.append('  ' + prop('top', 'number', form['top'], dynamic=True))
    if form.get('stayOnTop'):
        lines.append('  ' + prop('stayOnTop', 'bool', True, dynamic=True))
    lines.append('  <widget class="QWidget" name="ClientArea">')
    for c in controls:
        lines += widget_xml(c, 3)
    lines.append('  </widget>')
    actions = []
    if menu:
        lines.append('  <widget class="QMenuBar" name="MainMenu1">')
        lines += menu_xml(menu, 3, actions)
        lines.append('  </widget>')
    for _, name, text in actions:
        lines.append(f'  <action name="{name}">')
        lines.append('   ' + prop('text', 'string', text))
        lines.append('  </action>')
    lines += [' </widget>', '</ui>', '']
    return '\n'.join(lines)


def run_layout(path, used):
    """The names a layout defines. Within a layout, layout_of(relative path)
    gives those of another layout (a window built on another program's, which
    reuses its helpers); each layout so used is added to `used`."""
    def layout_of(relative):
        other = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(path)), relative))
        if not os.path.isfile(other):
            raise LayoutError(f'layout_of: no layout {relative}')
        used.append(other)
        return run_layout(other, used)

    ns = {'control': control, 'layout_of': layout_of}
    with open(path, encoding='utf-8') as f:
        code = compile(f.read(), path, 'exec')
    try:
        exec(code, ns)
    except LayoutError as e:
        raise LayoutError(f'{path}: {e}') from None
    return ns


def load_layout(path, used=None):
    ns = run_layout(path, [] if used is None else used)
    form = ns.get('FORM')
    if not isinstance(form, dict):
        raise LayoutError(f'{path}: FORM = dict(name=..., caption=..., width=..., height=...) is missing')
    unknown = sorted(set(form) - FORM_KEYS)
    if unknown:
        raise LayoutError(f'{path}: FORM: unknown key {", ".join(unknown)}')
    missing = sorted({'name', 'caption', 'width', 'height'} - set(form))
    if missing:
        raise LayoutError(f'{path}: FORM: missing {", ".join(missing)}')
    if ('left' in form) != ('top' in form):
        raise LayoutError(f'{path}: FORM: left and top place the window together; one of them is missing')
    for key in ('left', 'top'):
        if key in form and type(form[key]) is not int:
            raise LayoutError(f'{path}: FORM: {key} must be a whole number of pixels')
    menu = ns.get('MENU', [])
    try:
        check_menu(menu)
    except LayoutError as e:
        raise LayoutError(f'{path}: {e}') from None
    handlers = ns.get('HANDLERS', '')
    if not isinstance(handlers, str):
        raise LayoutError(f"{path}: HANDLERS: expected the handlers' names in one string, "
                          "separated by spaces: 'Button1Click FormPaint'")
    handlers = handlers.split()
    for i, h in enumerate(handlers):
        if not h.isidentifier():
            raise LayoutError(f'{path}: HANDLERS: {h!r} is no handler name')
        if h in handlers[:i]:
            raise LayoutError(f'{path}: HANDLERS: {h} is named twice')
    return form, ns.get('CONTROLS', []), menu, handlers


def all_controls(controls):
    for c in controls:
        yield c
        yield from all_controls(c['children'])


def menu_actions(items):
    for it in items:
        if it[0] == 'action':
            yield it[1]
        else:
            yield from menu_actions(it[3])


def bind_handlers(form, members, handlers, layout_name):
    """(member, event member, handler) for each handler; the form itself is member None."""
    bindings = []
    for h in handlers:
        if h in ('FormPaint', form['name'] + 'Paint'):
            bindings.append((None, 'OnPaint', h))
            continue
        match = None
        for name, cls in members:
            if h.startswith(name):
                event = h[len(name):]
                events = MENU_ITEM_EVENTS if cls == MENU_ITEM_CLASS else CONTROL_EVENTS[cls]
                if event in events:
                    match = (name, EVENT_MEMBER[event], h)
                    break
                if event in EVENT_MEMBER:
                    raise LayoutError(f'{layout_name}: handler {h}: {name} ({cls}) has no {event} event')
        if match is None:
            raise LayoutError(f'{layout_name}: handler {h} has no control of its name')
        bindings.append(match)
    return bindings


def make_glue(form, controls, menu, program, unit, handlers, layout_name):
    cls = 'T' + form['name']
    base = cls + 'Base'
    members = [(c['name'], c['cls']) for c in all_controls(controls)]
    members += [(name, MENU_ITEM_CLASS) for name in menu_actions(menu)]
    seen = set()
    for name, _ in members:
        if name in seen:
            raise LayoutError(f'{layout_name}: two controls are named {name}')
        seen.add(name)
    bindings = bind_handlers(form, members, handlers, layout_name)
    resource = f':/{program}/{unit}.ui'
    note = f'// Written by tools/uigen.py from {layout_name}; not to be edited.\n'

    h = [note + '#pragma once', '', '#include "platform/vcl.h"', '', f'namespace {program} {{', '',
         f'// The window described by {layout_name}: its controls, loaded from the form.',
         f'class {base} : public vcl::TForm {{', 'public:']
    h += [f'    vcl::{c}* {n} = nullptr;' for n, c in members]
    h += ['', 'protected:',
          f'    // Loads the form and binds the handlers that {layout_name} names.',
          f'    {base}();', '};', '', f'}}  // namespace {program}', '']

    places = []
    for c in all_controls(controls):
        if c['geometry'] is None:
            continue
        x, y, w, hgt = c['geometry']
        sized = 'false' if (c['cls'] == 'TLabel' and c['p'].get('autoSize', True)) else 'true'
        places.append(f'    {{"{c["name"]}", {x}, {y}, {w}, {hgt}, {sized}}},')
    cpp = [note + f'#include "{program}/{unit}.h"', '', f'namespace {program} {{', '',
           'namespace {', 'const vcl::ControlPlace places[] = {'] + places + ['};',
           f'const bool registered = vcl::registerForm({{"{resource}", {form["width"]}, {form["height"]}, places, '
           f'sizeof places / sizeof places[0]}});', '}  // namespace', '',
           f'{base}::{base}() : vcl::TForm(QStringLiteral("{resource}"))', '{']
    cpp += [f'    {n} = find<vcl::{c}>("{n}");' for n, c in members]
    if bindings:
        cpp.append(f'    auto* self = this;')
    for member, event, handler in bindings:
        target = f'{member}->{event}' if member else event
        cpp.append(f'    {target} = [self](vcl::TObject* sender) {{ static_cast<{cls}*>(self)->{handler}(sender); }};')
    cpp += ['    (void)registered;', '}', '', f'}}  // namespace {program}', '']
    # Included inside the window class's body, so no guard and no includes:
    # the class already sees vcl::TObject through its base.
    decl = [note.rstrip('\n'), f'// The handlers of {cls}, included inside its class body.']
    decl += [f'void {handler}(vcl::TObject* Sender);' for handler in handlers] + ['']
    return '\n'.join(h), '\n'.join(cpp), '\n'.join(decl)


def write_if_changed(path, text):
    try:
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--layout', required=True)
    ap.add_argument('--out-dir', required=True)
    ap.add_argument('--program')
    ap.add_argument('--ui-only', action='store_true')
    ap.add_argument('--depfile', help='writes the layouts the form was built from, for the build to watch')
    args = ap.parse_args(argv)
    unit = os.path.basename(args.layout)
    if not unit.endswith('.layout.py'):
        raise LayoutError(f'{args.layout}: a layout file is named <Unit>.layout.py')
    unit = unit[:-len('.layout.py')]
    used = []
    form, controls, menu, handlers = load_layout(args.layout, used)
    os.makedirs(args.out_dir, exist_ok=True)
    outputs = {f'{unit}.ui': make_ui(form, controls, menu)}
    if not args.ui_only:
        if not args.program:
            raise LayoutError('--program is needed unless --ui-only')
        (outputs[f'{unit}_form.h'], outputs[f'{unit}_form.cpp'],
         outputs[f'{unit}_handlers.h']) = make_glue(form, controls, menu, args.program, unit, handlers,
                                                    os.path.basename(args.layout))
    for name, text in outputs.items():
        write_if_changed(os.path.join(args.out_dir, name), text)
    if args.depfile:
        def escaped(p):
            return os.path.abspath(p).replace(' ', '\\ ')
        target = escaped(os.path.join(args.out_dir, f'{unit}.ui'))
        deps = ' '.join(escaped(p) for p in [args.layout] + used)
        write_if_changed(args.depfile, f'{target}: {deps}\n')


if __name__ == '__main__':
    try:
        main(sys.argv[1:])
    except LayoutError as e:
        print(f'uigen: error: {e}', file=sys.stderr)
        sys.exit(1)
