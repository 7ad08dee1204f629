# A window with one covered paint box, for the shared sound routines' tests.
FORM = dict(name='ScopeForm', caption='Scope', width=420, height=220)
CONTROLS = [
    control('TPaintBox', 'PaintBox1', (10, 10, 400, 200)),
    control('TImage', 'Image1', (10, 10, 400, 200)),
]
