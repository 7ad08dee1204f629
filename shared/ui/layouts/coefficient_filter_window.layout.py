# The window of the two programs that filter a sound with a coefficient file
# (shared/ui/coefficient_filter_window.h names its controls). A program's
# layout takes CONTROLS and MENU from here with the row of the load and the
# speed bar at its own height and its own names for the save and play items.


def covered(k, rect, image_rect=None):
    # A paint box with the image lying over it (exactly, unless given its own place).
    return [control('TPaintBox', f'PaintBox{k}', rect), control('TImage', f'Image{k}', image_rect or rect)]


def controls(row_y, text_image_width):
    # row_y: top of the load strip, the completion text and the speed bar;
    # the button stands 3 pixels higher. text_image_width: the width of the
    # image over the completion text's 140-pixel paint box.
    return [
        *covered(1, (10, 10, 680, 280)),
        *covered(3, (60, 20, 620, 250)),
        *covered(2, (10, 290, 680, 280)),
        *covered(4, (60, 300, 620, 250)),
        *covered(5, (690, 10, 460, 280)),
        *covered(6, (710, 20, 420, 250)),
        *covered(7, (690, 290, 460, 280)),
        *covered(8, (710, 300, 420, 250)),
        *covered(9, (400, row_y, 180, 20)),
        *covered(10, (600, row_y, 140, 20), (600, row_y, text_image_width, 20)),
        control('TButton', 'Button1', (760, row_y - 3, 120, 25), text='フィルタリング', fontPx=16, handCursor=True,
                enabled=False),
        control('TScrollBar', 'ScrollBar1', (950, row_y, 130, 20), vertical=False, min=0, max=100, position=50),
        control('TLabel', 'Label1', (920, row_y, 16, 20), text='速', fontPx=16),
        control('TLabel', 'Label2', (1090, row_y, 16, 20), text='遅', fontPx=16),
        control('TImage', 'Image11', (10, 575, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
        control('TOpenDialog', 'OpenDialog1', filter='WAVファイル|*.wav'),
        control('TSaveDialog', 'SaveDialog1', filter='WAVファイル|*.wav'),
        control('TOpenDialog', 'OpenDialog2', filter='テキストファイル|*.txt'),
    ]


def menu(save_input, save_output, play_menu):
    # The names of the two save items and of the play submenu differ between the programs.
    return [
        ('menu', 'WAV1', '音声入力', [
            ('action', 'WAV3', 'WAVファイル入力'),
            ('action', 'N4', '録音'),
        ]),
        ('action', 'N2', 'フィルタ係数読込'),
        ('menu', 'WAV2', '音声出力', [
            ('menu', 'WAV4', 'WAVファイル出力', [
                ('action', save_input, '入力信号'),
                ('action', save_output, '出力信号'),
            ]),
            ('menu', play_menu, '再生', [
                ('action', 'N8', '入力信号'),
                ('action', 'N9', '出力信号'),
            ]),
        ]),
        ('action', 'N1', '終了'),
        ('menu', 'N3', 'ヘルプ', [
            ('action', 'N10', '使用方法'),
            ('action', 'N11', 'このソフトウェアについて'),
        ]),
    ]
