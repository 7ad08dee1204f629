# Window of Abrostel; the build writes its form and the controls of TForm1Base from it.
FORM = dict(name='Form1', caption='Abrostel', width=1190, height=720)

# Where each answer field of a step lies in its panel, by slot of the node table.
SLOT_PLACES = {
    0: (20, 10), 1: (220, 10), 9: (310, 10), 8: (420, 10),
    10: (20, 130), 2: (170, 130), 11: (420, 130),
    3: (130, 190), 6: (310, 190),
    4: (170, 255),
    5: (130, 320), 7: (310, 320),
}


def slot_edit(step, slot):
    """The number of the answer field of a slot in the panel of a step."""
    if 2 <= slot <= 7:
        return slot - 1 + 9 * step
    if slot in (0, 8, 1):
        return {0: 7, 8: 8, 1: 9}[slot] + 9 * step
    if slot == 9:
        return 37 + step
    return 41 + 2 * step + (slot - 10)


def step_panel(step, x, y):
    first = 1 + 5 * step
    coefficient_places = ((310, 60), (310, 140), (310, 270), (200, 320), (200, 200))  # b0, b1, b2, a2, a1
    children = [control('TImage', f'Image{1 + step}', (20, 20, 450, 300), stretch=True)]
    children += [control('TLabel', f'Label{first + i}', (cx, cy, 40, 18), text='0.1', fontPx=15)
                 for i, (cx, cy) in enumerate(coefficient_places)]
    children += [
        control('TLabel', f'Label{21 + step}', (10, 200, 100, 120), text='⓪①②③'[step], fontPx=96,
                fontColor='clMaroon'),
        control('TLabel', f'Label{26 + step}', (420, 60, 60, 60), text='', fontPx=48),
    ]
    children += [control('TEdit', f'Edit{slot_edit(step, slot)}', (sx, sy, 60, 21), text='0.0', color='clBtnFace')
                 for slot, (sx, sy) in SLOT_PLACES.items()]
    return control('TPanel', f'Panel{1 + step}', (x, y, 500, 360), children=children)


CONTROLS = [
    step_panel(0, 0, 0),
    step_panel(1, 500, 0),
    step_panel(2, 0, 360),
    step_panel(3, 500, 360),
    control('TButton', 'Button1', (1020, 10, 150, 30), text='解答チェック！', fontPx=21),
    control('TLabel', 'Label31', (1020, 60, 80, 20), text='入力信号', fontPx=16),
    control('TLabel', 'Label25', (1020, 90, 160, 20), text='x={}', fontPx=16),
    control('TLabel', 'Label30', (1030, 150, 160, 40), text='', fontPx=32),
    control('TImage', 'Image5', (1080, 660, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
]

MENU = [
    ('action', 'N2', '問題更新'),
    ('action', 'N1', '終了'),
    ('menu', 'N3', 'ヘルプ', [
        ('action', 'N4', '使用方法'),
        ('action', 'N5', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = 'Button1Click N2Click N1Click N4Click N5Click'
