# Design dialog of Fenwara: the prototype's values, pre-warping and the number
# of identical sections; the design button fills the viewer's record.
dialog = layout_of('../../shared/ui/layouts/iir_design_dialog.layout.py')

FORM = dict(name='Form1', caption='フィルタ設計', width=360, height=180)

CONTROLS = [
    *dialog['fields'](fs=((8, 5), (30, 3)), fc=((8, 29), (30, 28)), A=((8, 53), (30, 52)), c1=((5, 77), (30, 76)),
                      c2=((5, 101), (30, 100))),
    control('TRadioGroup', 'RadioGroup1', (180, 10, 160, 38), title='プリワーピング', items=['あり', 'なし'],
            columns=2, itemIndex=1, fontPx=13, fontBold=True),
    control('TRadioGroup', 'RadioGroup2', (180, 60, 160, 50), title='フィルタ段数', items=['1段', '2段', '3段'],
            columns=3, itemIndex=0, fontPx=15, fontBold=True),
    dialog['DESIGN_BUTTON'],
    dialog['close_button'](200, 140),
]

MENU = []

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = 'Button1Click Button2Click'
