# What the viewers of the two IIR designers share: the plots' paint boxes,
# the two save dialogs and the whole menu. The viewer's code
# (shared/ui/iir_design_viewer.*) finds the boxes by these names and binds
# the menu's handlers by its item names; each viewer places the boxes and
# adds its list, its logo and any choice of its own.


def plot_boxes(top, plane_top):
    """The eight paint boxes in their stacking order. The amplitude and
    group-delay panels stand at `top` with the impulse-response panel 300
    pixels below them; the z-plane stands at `plane_top`, its unit circle
    20 pixels inside it so that the two share their centre."""
    return [
        control('TPaintBox', 'PaintBox1', (260, top, 400, 300)),
        control('TPaintBox', 'PaintBox4', (280, top + 30, 360, 250)),
        control('TPaintBox', 'PaintBox2', (660, top, 400, 300)),
        control('TPaintBox', 'PaintBox5', (680, top + 30, 360, 250)),
        control('TPaintBox', 'PaintBox6', (30, plane_top + 20, 210, 210)),
        control('TPaintBox', 'PaintBox3', (10, plane_top, 250, 250)),
        control('TPaintBox', 'PaintBox7', (260, top + 300, 800, 270)),
        control('TPaintBox', 'PaintBox8', (280, top + 330, 760, 220)),
    ]


# SaveDialog1 for the three responses, SaveDialog2 for the coefficient file.
SAVE_DIALOGS = [
    control('TSaveDialog', 'SaveDialog1', filter='CSVファイル|*.csv'),
    control('TSaveDialog', 'SaveDialog2', filter='テキストファイル|*.txt'),
]

MENU = [
    ('action', 'N8', 'フィルタ設計'),
    ('action', 'N1', 'フィルタ係数保存'),
    ('action', 'N3', '振幅特性保存'),
    ('action', 'N4', '群遅延特性保存'),
    ('action', 'N13', 'インパルス応答保存'),
    ('menu', 'N10', 'アナログ特性', [
        ('action', 'N11', '表示'),
        ('action', 'N12', '非表示'),
    ]),
    ('menu', 'N5', 'マーカー', [
        ('action', 'N6', 'カットオフ周波数'),
        ('action', 'N7', 'カットオフ周波数解除'),
        ('action', 'N3dB1', '3 [dB] 減衰'),
        ('action', 'N3dB2', '3 [dB] 減衰解除'),
    ]),
    ('action', 'N2', '終了'),
    ('menu', 'N9', 'ヘルプ', [
        ('action', 'N14', '使用方法'),
        ('action', 'N15', 'このソフトウェアについて'),
    ]),
]

# The menu's handlers, in the order the viewers have always bound them; their
# bodies are shared too (DSP_IIR_VIEWER_MENU_HANDLERS in iir_design_viewer.h).
MENU_HANDLERS = 'N8Click N1Click N3Click N4Click N13Click N11Click N12Click N6Click N7Click N3dB1Click N3dB2Click N2Click'
