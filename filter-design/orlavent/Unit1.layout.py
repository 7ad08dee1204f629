# Design dialog of Orlavent: the prototype's values; the design button fills
# the viewer's record with the impulse-invariant section.
FORM = dict(name='Form1', caption='フィルタ設計', width=180, height=200)


def field(label, caption, edit, text, label_at, edit_at):
    return [
        control('TLabel', label, (*label_at, 22, 18), text=caption, fontPx=15, fontBold=True),
        control('TEdit', edit, (*edit_at, 130, 24), text=text, color='clBtnFace', fontPx=13, fontBold=True),
    ]


CONTROLS = [
    *field('Label6', 'fs', 'Edit5', '1', (8, 16), (30, 13)),
    *field('Label1', 'fc', 'Edit1', '0', (8, 39), (30, 38)),
    *field('Label2', 'A', 'Edit2', '', (8, 63), (29, 62)),
    *field('Label3', 'c1', 'Edit3', '', (5, 87), (30, 86)),
    *field('Label4', 'c2', 'Edit4', '', (5, 111), (29, 110)),
    control('TButton', 'Button1', (30, 140, 130, 25), text='設計', fontPx=15, fontBold=True),
    control('TButton', 'Button2', (30, 170, 130, 25), text='終了', fontPx=15, fontBold=True),
]

MENU = []
