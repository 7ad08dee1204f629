# Pieces of the pole-zero viewers' windows, for their layouts to take with
# layout_of('.../shared/ui/layouts/pole_zero.layout.py').

# The save dialogs of the exports: the coefficient file and the amplitude.
EXPORT_DIALOGS = [
    control('TSaveDialog', 'SaveDialog1', filter='テキストファイル|*.txt'),
    control('TSaveDialog', 'SaveDialog2', filter='CSVファイル|*.csv'),
]

# The menu of a viewer that exports: the coefficient file, the amplitude
# (linear or in decibels), Exit and Help.
EXPORT_MENU = [
    ('action', 'N2', 'フィルタ係数保存'),
    ('menu', 'N3', '振幅特性保存', [
        ('action', 'N7', 'リニア'),
        ('action', 'N8', 'デシベル'),
    ]),
    ('action', 'N1', '終了'),
    ('menu', 'N4', 'ヘルプ', [
        ('action', 'N5', '使用方法'),
        ('action', 'N6', 'このソフトウェアについて'),
    ]),
]

# The controls of the panel of one pair in polar form: its title, the
# read-outs of radius and angle, the values at the ends of its two bars and
# the bars, the radius in hundredths (0 .. radius_max) and the angle in
# degrees (0 .. 180). The zero pair's panel and the pole pair's differ in
# their names, their title and the marks of the radius bar.
ZERO_PAIR = dict(title=('零点', 120, 40, 'clBlue'), readouts=('Label3', 'Label8'), bars=('ScrollBar1', 'ScrollBar2'),
                 radius_marks=[('Label1', '0', 20), ('Label5', '1', 67), ('Label2', '2', 113)],
                 angle_marks=[('Label4', '0', 160), ('Label6', '180', 242)])
POLE_PAIR = dict(title=('極', 125, 30, 'clRed'), readouts=('Label15', 'Label17'), bars=('ScrollBar3', 'ScrollBar4'),
                 radius_marks=[('Label7', '0', 20), ('Label9', '1', 113)],
                 angle_marks=[('Label11', '0', 160), ('Label10', '180', 242)])


def pair_panel_controls(pair, title_name, title_px, mark_width, readout_texts, radius_max, positions=(0, 0)):
    text, x, w, colour = pair['title']
    bar_names, readouts = pair['bars'], pair['readouts']

    def bar(name, x, maximum, position):
        return control('TScrollBar', name, (x, 45, 100, 17), min=0, max=maximum, position=position, pageStep=0,
                       handCursor=True)

    return [
        control('TLabel', title_name, (x, 5, w, 20), text=text, fontPx=title_px, fontBold=True, fontColor=colour),
        control('TLabel', readouts[0], (50, 10, 70, 15), text=readout_texts[0], fontPx=12),
        control('TLabel', readouts[1], (190, 10, 70, 15), text=readout_texts[1], fontPx=12),
    ] + [
        control('TLabel', name, (mx, 28, mark_width, 15), text=mark, fontPx=12)
        for name, mark, mx in pair['radius_marks'] + pair['angle_marks']
    ] + [
        bar(bar_names[0], 20, radius_max, positions[0]),
        bar(bar_names[1], 160, 180, positions[1]),
    ]
