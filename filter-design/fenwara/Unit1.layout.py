# Design dialog of Fenwara: the prototype's values, pre-warping and the number
# of identical sections; the design button fills the viewer's record.
FORM = dict(name='Form1', caption='フィルタ設計', width=360, height=180)


def field(label, caption, edit, text, label_at, edit_at):
    return [
        control('TLabel', label, (*label_at, 22, 18), text=caption, fontPx=15, fontBold=True),
        control('TEdit', edit, (*edit_at, 130, 24), text=text, color='clBtnFace', fontPx=13, fontBold=True),
    ]


CONTROLS = [
    *field('Label6', 'fs', 'Edit5', '1', (8, 5), (30, 3)),
    *field('Label1', 'fc', 'Edit1', '0', (8, 29), (30, 28)),
    *field('Label2', 'A', 'Edit2', '', (8, 53), (30, 52)),
    *field('Label3', 'c1', 'Edit3', '', (5, 77), (30, 76)),
    *field('Label4', 'c2', 'Edit4', '', (5, 101), (30, 100)),
    control('TRadioGroup', 'RadioGroup1', (180, 10, 160, 38), title='プリワーピング', items=['あり', 'なし'],
            columns=2, itemIndex=1, fontPx=13, fontBold=True),
    control('TRadioGroup', 'RadioGroup2', (180, 60, 160, 50), title='フィルタ段数', items=['1段', '2段', '3段'],
            columns=3, itemIndex=0, fontPx=15, fontBold=True),
    control('TButton', 'Button1', (30, 140, 130, 25), text='設計', fontPx=15, fontBold=True),
    control('TButton', 'Button2', (200, 140, 130, 25), text='終了', fontPx=15, fontBold=True),
]

MENU = []
