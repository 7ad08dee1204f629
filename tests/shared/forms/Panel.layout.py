# A window with one plot panel (an outer paint box and the inner plot box
# over it), for the tests of the texts placed on a box.
FORM = dict(name='PanelForm', caption='Panel', width=420, height=320)
CONTROLS = [
    control('TPaintBox', 'PaintBox1', (10, 10, 400, 300)),
    control('TPaintBox', 'PaintBox2', (60, 40, 340, 240)),
]
