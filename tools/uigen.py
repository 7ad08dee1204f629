#!/usr/bin/env python3
"""Writes a window's form description (.ui) from a compact Python description.

Used by hand when a window is laid out; the .ui files it writes are committed
and compiled into the programs. Run: tools/uigen.py <layout.py> <out.ui>
The layout module defines FORM = dict(name, caption, width, height, sizable=False),
CONTROLS = [control(...), ...] and MENU = [...] (see make_ui below).
"""
import sys
from xml.sax.saxutils import escape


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
    fontColor, enabled, vertical, min, max, position, picture, stretch, filter,
    items, columns, itemIndex, autoSize, handCursor, frame (False removes a
    list box's frame), title."""
    return dict(cls=cls, name=name, geometry=geometry, children=list(children), p=p)


def widget_xml(c, indent):
    pad = ' ' * indent
    out = [f'{pad}<widget class="{c["cls"]}" name="{c["name"]}">']
    props = []
    if c['geometry'] is not None:
        props.append(prop('geometry', 'rect', c['geometry']))
    p = c['p']
    # Range before position, items before the selection: the loader applies them in order.
    if 'vertical' in p:
        props.append(prop('orientation', 'enum', 'Qt::Vertical' if p['vertical'] else 'Qt::Horizontal'))
    if 'min' in p:
        props.append(prop('minimum', 'number', p['min']))
    if 'max' in p:
        props.append(prop('maximum', 'number', p['max']))
    if 'position' in p:
        props.append(prop('value', 'number', p['position']))
    if 'pageStep' in p:
        props.append(prop('pageStep', 'number', p['pageStep']))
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


if __name__ == '__main__':
    ns = {'control': control}
    with open(sys.argv[1], encoding='utf-8') as f:
        exec(f.read(), ns)
    with open(sys.argv[2], 'w', encoding='utf-8') as f:
        f.write(make_ui(ns['FORM'], ns['CONTROLS'], ns.get('MENU', [])))
