# Design dialog of Orlavent: the prototype's values; the design button fills
# the viewer's record with the impulse-invariant section.
dialog = layout_of('../../shared/ui/layouts/iir_design_dialog.layout.py')

FORM = dict(name='Form1', caption='フィルタ設計', width=180, height=200)

CONTROLS = [
    *dialog['fields'](fs=((8, 16), (30, 13)), fc=((8, 39), (30, 38)), A=((8, 63), (29, 62)), c1=((5, 87), (30, 86)),
                      c2=((5, 111), (29, 110))),
    dialog['DESIGN_BUTTON'],
    dialog['close_button'](30, 170),
]

MENU = []

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = 'Button1Click Button2Click'
