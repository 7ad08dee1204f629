# Window of Brisquel; tools/uigen.py writes Unit2.ui from it.
FORM = dict(name='Form2', caption='Brisquel', width=1080, height=630)

pieces = layout_of('../../shared/ui/layouts/notch_windows.layout.py')

CONTROLS = pieces['stage_boxes']() + pieces['stage_controls']('１', '２', 300, 410, handCursor=True) + [
    control('TRadioGroup', 'RadioGroup1', (120, 455, 150, 60), title='付加正弦波の個数', items=['１個', '２個'],
            columns=2, itemIndex=0, handCursor=True, fontBold=True),
    control('TLabel', 'Label7', (90, 530, 220, 14), text='最初に付加正弦波の個数を選択して', fontBold=True),
    control('TLabel', 'Label8', (90, 550, 220, 14), text='音声を入力して下さい', fontBold=True),
    control('TImage', 'Image9', (10, 575, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
] + pieces['wav_dialogs']()

MENU = [
    ('menu', 'N2', '音声入力', [
        ('action', 'WAV2', 'WAVファイル入力'),
        ('action', 'N6', '録音'),
    ]),
    ('menu', 'N3', '音声出力', [
        ('menu', 'WAV1', 'WAVファイル出力', [
            ('action', 'N7', '正弦波付加音声'),
            ('action', 'N12', '１段目ノッチフィルタ出力音声'),
            ('action', 'N8', '２段目ノッチフィルタ出力音声'),
        ]),
        ('menu', 'N4', '再生', [
            ('action', 'N9', '正弦波付加音声'),
            ('action', 'N10', '１段目ノッチフィルタ出力音声'),
            ('action', 'N13', '２段目ノッチフィルタ出力音声'),
        ]),
    ]),
    ('action', 'N1', '終了'),
    ('menu', 'N11', 'ヘルプ', [
        ('action', 'N5', '使用方法'),
        ('action', 'N14', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change ScrollBar3Change ScrollBar4Change FormPaint
    Button1Click Button2Click WAV2Click N6Click N7Click N12Click N8Click N9Click
    N10Click N13Click N1Click N5Click N14Click
'''
