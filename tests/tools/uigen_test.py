"""The form generator: what it writes for a window, and what it refuses."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

UIGEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools', 'uigen.py')

LAYOUT = '''
FORM = dict(name='Form2', caption='Probe', width=300, height=200)
CONTROLS = [
    control('TPanel', 'Panel1', (5, 5, 100, 100), children=[
        control('TScrollBar', 'ScrollBar1', (10, 10, 20, 80), vertical=True, min=1, max=50, {position}=10),
    ]),
    control('TButton', 'Button1', (120, 10, 80, 30), text='OK'),
    control('TLabel', 'Label1', (120, 50, 40, 16), text='x'),
    control('TOpenDialog', 'OpenDialog1', filter='WAV|*.wav'),
]
MENU = [('action', 'N1', 'Exit'), ('menu', 'N2', 'Help', [('action', 'N11', 'About')])]
# HANDLERS = 'Commented1Click'
HANDLERS = {handlers}
'''


class Generator(unittest.TestCase):
    def run_uigen(self, handlers, position='position'):
        """handlers: the names, or the text of HANDLERS as the layout spells it."""
        d = tempfile.mkdtemp()
        layout = os.path.join(d, 'Unit2.layout.py')
        if not isinstance(handlers, str):
            handlers = repr(' '.join(handlers))
        with open(layout, 'w', encoding='utf-8') as f:
            f.write(LAYOUT.format(position=position, handlers=handlers))
        out = os.path.join(d, 'out')
        r = subprocess.run([sys.executable, UIGEN, '--layout', layout,
                            '--program', 'probe', '--out-dir', out], capture_output=True, text=True)
        return r, out

    def read(self, out, name):
        with open(os.path.join(out, name), encoding='utf-8') as f:
            return f.read()

    def test_declares_every_control_and_binds_each_declared_handler(self):
        # Names may run over several lines, as long lists do in the layouts.
        r, out = self.run_uigen("'''\n    ScrollBar1Change Button1Click\n    N1Click N11Click Form2Paint\n'''")
        self.assertEqual(r.returncode, 0, r.stderr)
        # The window's class includes the declarations in its body, in the layout's order.
        declarations = [line for line in self.read(out, 'Unit2_handlers.h').splitlines()
                        if not line.startswith('//')]
        self.assertEqual(declarations, [f'void {h}(vcl::TObject* Sender);' for h in
                                        ['ScrollBar1Change', 'Button1Click', 'N1Click', 'N11Click', 'Form2Paint']])
        header = self.read(out, 'Unit2_form.h')
        for member in ['vcl::TPanel* Panel1', 'vcl::TScrollBar* ScrollBar1', 'vcl::TButton* Button1',
                       'vcl::TLabel* Label1', 'vcl::TOpenDialog* OpenDialog1', 'vcl::TMenuItem* N1',
                       'vcl::TMenuItem* N11']:
            self.assertIn(member, header)
        self.assertNotIn('N2', header)  # a submenu is no control of its own
        cpp = self.read(out, 'Unit2_form.cpp')
        for binding in ['ScrollBar1->OnChange', 'Button1->OnClick', 'N1->OnClick', 'N11->OnClick', '    OnPaint =']:
            self.assertIn(binding, cpp)
        self.assertIn('static_cast<TForm2*>(self)->N11Click(sender)', cpp)
        self.assertNotIn('Commented1Click', cpp)
        self.assertNotIn('Commented1Click', self.read(out, 'Unit2_handlers.h'))
        self.assertNotIn('Label1->On', cpp)
        ui = self.read(out, 'Unit2.ui')
        self.assertIn('<widget class="TScrollBar" name="ScrollBar1">', ui)
        self.assertIn('<property name="value"><number>10</number></property>', ui)

    def test_a_scroll_bar_lies_horizontally_unless_it_is_vertical(self):
        r, out = self.run_uigen([])
        self.assertEqual(r.returncode, 0, r.stderr)
        # A window that answers no event declares no handler.
        self.assertEqual([line for line in self.read(out, 'Unit2_handlers.h').splitlines()
                          if not line.startswith('//')], [])
        ui = self.read(out, 'Unit2.ui')
        self.assertIn('<property name="orientation"><enum>Qt::Vertical</enum></property>', ui)
        layout = LAYOUT.replace("vertical=True, ", "")
        d = tempfile.mkdtemp()
        with open(os.path.join(d, 'Unit1.layout.py'), 'w', encoding='utf-8') as f:
            f.write(layout.format(position='position', handlers="''"))
        subprocess.run([sys.executable, UIGEN, '--layout', os.path.join(d, 'Unit1.layout.py'), '--ui-only',
                        '--out-dir', d], check=True)
        ui = self.read(d, 'Unit1.ui')
        self.assertIn('<property name="orientation"><enum>Qt::Horizontal</enum></property>', ui)
        self.assertNotIn('Qt::Vertical', ui)

    def test_a_layout_builds_on_another_and_names_it_for_the_build(self):
        d = tempfile.mkdtemp()
        os.makedirs(os.path.join(d, 'base'))
        os.makedirs(os.path.join(d, 'derived'))
        with open(os.path.join(d, 'base', 'Unit2.layout.py'), 'w', encoding='utf-8') as f:
            f.write("FORM = dict(name='Form2', caption='Base', width=100, height=100)\n"
                    "def row(y):\n"
                    "    return [control('TLabel', 'Label1', (5, y, 40, 16), text='shared')]\n"
                    "CONTROLS = row(5)\n")
        derived = os.path.join(d, 'derived', 'Unit2.layout.py')
        with open(derived, 'w', encoding='utf-8') as f:
            f.write("base = layout_of('../base/Unit2.layout.py')\n"
                    "FORM = dict(base['FORM'], caption='Derived')\n"
                    "CONTROLS = base['row'](30)\n")
        depfile = os.path.join(d, 'out', 'Unit2.d')
        subprocess.run([sys.executable, UIGEN, '--layout', derived, '--ui-only', '--out-dir',
                        os.path.join(d, 'out'), '--depfile', depfile], check=True)
        ui = self.read(os.path.join(d, 'out'), 'Unit2.ui')
        self.assertIn('<string>Derived</string>', ui)
        self.assertIn('<y>30</y>', ui)
        with open(depfile, encoding='utf-8') as f:
            target, deps = f.read().split(': ')
        self.assertEqual(target, os.path.join(d, 'out', 'Unit2.ui'))
        self.assertEqual(deps.split(), [derived, os.path.join(d, 'base', 'Unit2.layout.py')])

    def test_places_the_window_and_sets_up_its_list_boxes(self):
        d = tempfile.mkdtemp()
        layout = os.path.join(d, 'Unit1.layout.py')
        with open(layout, 'w', encoding='utf-8') as f:
            f.write("FORM = dict(name='Form1', caption='c', width=300, height=200, left=0, top=25, stayOnTop=True)\n"
                    "CONTROLS = [control('TListBox', 'ListBox1', (0, 0, 100, 100), itemHeight=18, multiSelect=True),\n"
                    "            control('TListBox', 'ListBox2', (100, 0, 100, 100))]\n")
        subprocess.run([sys.executable, UIGEN, '--layout', layout, '--ui-only', '--out-dir', d], check=True)
        ui = self.read(d, 'Unit1.ui')
        window = ui[:ui.index('ClientArea')]
        self.assertIn('<property name="left" stdset="0"><number>0</number></property>', window)
        self.assertIn('<property name="top" stdset="0"><number>25</number></property>', window)
        self.assertIn('<property name="stayOnTop" stdset="0"><bool>true</bool></property>', window)
        first, second = ui.split('name="ListBox2"')
        first = first[first.index('name="ListBox1"'):]
        self.assertIn('<property name="itemHeight"><number>18</number></property>', first)
        self.assertIn('<property name="multiSelect"><bool>true</bool></property>', first)
        self.assertNotIn('itemHeight', second)
        self.assertNotIn('multiSelect', second)

        # Without them the desktop places the window, and it stays in its place among the others.
        with open(layout, 'w', encoding='utf-8') as f:
            f.write("FORM = dict(name='Form1', caption='c', width=300, height=200)\n")
        subprocess.run([sys.executable, UIGEN, '--layout', layout, '--ui-only', '--out-dir', d], check=True)
        ui = self.read(d, 'Unit1.ui')
        for name in ('"left"', '"top"', '"stayOnTop"'):
            self.assertNotIn(name, ui)

    def test_refuses_what_it_cannot_place(self):
        cases = [
            (dict(handlers=[], position='postion'), 'postion'),
            (dict(handlers=['Button9Click']), 'Button9Click'),
            (dict(handlers=['Label1Click']), 'Label1'),
            (dict(handlers=['Button1Change']), 'Button1Change'),
            (dict(handlers=['Button1Click', 'N1Click', 'Button1Click']), 'Button1Click'),
            (dict(handlers="['Button1Click']"), 'HANDLERS'),
            (dict(handlers="'Button1Click, N1Click'"), 'Button1Click,'),
        ]
        for kwargs, named in cases:
            with self.subTest(named=named):
                r, _ = self.run_uigen(**kwargs)
                self.assertNotEqual(r.returncode, 0)
                self.assertIn(named, r.stderr)

    def test_refuses_an_unknown_class_or_form_key(self):
        d = tempfile.mkdtemp()
        for text, named in [
            ("FORM = dict(name='Form1', caption='c', width=1, height=1)\nCONTROLS = [control('TSlider', 'S1', (0, 0, 1, 1))]", 'TSlider'),
            ("FORM = dict(name='Form1', caption='c', width=1, hieght=1)", 'hieght'),
            ("FORM = dict(name='Form1', caption='c', width=1, height=1, stayOnTp=True)", 'stayOnTp'),
            ("FORM = dict(name='Form1', caption='c', width=1, height=1, left=0)", 'top'),
            ("FORM = dict(name='Form1', caption='c', width=1, height=1, top=25)", 'left'),
            ("FORM = dict(name='Form1', caption='c', width=1, height=1, left=0.5, top=0)", 'left'),
            ("FORM = dict(name='Form1', caption='c', width=1, height=1)\n"
             "CONTROLS = [control('TListBox', 'L1', (0, 0, 1, 1), itemHieght=13)]", 'itemHieght'),
            ("FORM = dict(name='Form1', caption='c', width=1, height=1)\n"
             "CONTROLS = [control('TButton', 'B1', (0, 0, 1, 1), itemHeight=13)]", 'itemHeight'),
            ("FORM = dict(name='Form1', caption='c', width=1, height=1)\n"
             "CONTROLS = [control('TPanel', 'P1', (0, 0, 1, 1), multiSelect=True)]", 'multiSelect'),
        ]:
            with self.subTest(named=named):
                layout = os.path.join(d, 'Unit1.layout.py')
                with open(layout, 'w', encoding='utf-8') as f:
                    f.write(text)
                r = subprocess.run([sys.executable, UIGEN, '--layout', layout, '--ui-only', '--out-dir', d],
                                   capture_output=True, text=True)
                self.assertNotEqual(r.returncode, 0)
                self.assertIn(named, r.stderr)


if __name__ == '__main__':
    unittest.main()
