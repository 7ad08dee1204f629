# Window of Quenvary; the build writes its form and the controls of TForm2Base from it.
# It is the seven-tap viewer's window, a little lower, with the verdict beside
# the read-out under the phase plot and no save dialog.
viewer = layout_of('../../signals-systems/rostaval/Unit2.layout.py')

FORM = dict(name='Form2', caption='Quenvary', width=1100, height=620)

CHANGED = {'Panel2', 'Label30', 'Image1', 'SaveDialog1'}

CONTROLS = [c for c in viewer['CONTROLS'] if c['name'] not in CHANGED] + [
    control('TPanel', 'Panel2', (215, 576, 400, 30), lowered=True, children=[
        control('TLabel', 'Label31', (320, 5, 80, 19), text='×　間違い', fontPx=16, fontColor='clBlue'),
    ]),
    control('TLabel', 'Label30', (240, 580, 156, 20), text='f=0,  |H(f)|=0,  τ(f)=0', fontPx=16),
    control('TImage', 'Image1', (10, 565, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
]

MENU = [
    ('action', 'N7', '問題更新'),
    ('action', 'N1', '終了'),
    ('menu', 'N2', 'ヘルプ', [
        ('action', 'N3', '使用方法'),
        ('action', 'N4', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change ScrollBar3Change ScrollBar4Change ScrollBar5Change
    ScrollBar6Change ScrollBar7Change ScrollBar8Change Button1Click FormPaint N7Click
    N1Click N3Click N4Click
'''
