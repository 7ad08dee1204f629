# Computation window of Jestroval: h(k), the time-reversed input under it,
# the outputs so far and the written-out sum of the current step.
FORM = dict(name='Form1', caption='畳み込みの計算', width=580, height=620)

CONTROLS = [
    control('TPaintBox', 'PaintBox6', (20, 5, 540, 340)),
    control('TPaintBox', 'PaintBox3', (40, 25, 500, 150), fontPx=15, fontBold=True),
    control('TPaintBox', 'PaintBox4', (40, 175, 500, 150), fontPx=15, fontBold=True),
    control('TButton', 'Button2', (160, 350, 75, 30), text='前へ戻る', fontPx=15),
    control('TButton', 'Button3', (260, 350, 75, 30), text='次に進む', fontPx=15),
    control('TButton', 'Button1', (360, 350, 75, 30), text='終了', fontPx=15),
    control('TPaintBox', 'PaintBox5', (40, 385, 500, 160), fontPx=15, fontBold=True),
    control('TLabel', 'Label1', (10, 553, 560, 18), text='', fontPx=13),
    control('TLabel', 'Label2', (50, 580, 410, 18), text='', fontPx=13),
    control('TImage', 'Image1', (470, 560, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
]

MENU = []

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = 'Button1Click Button2Click Button3Click Form1Paint'
