FORM = dict(name='SecondForm', caption='TestSecond', width=200, height=100)
CONTROLS = [control('TPaintBox', 'PaintBox1', (0, 0, 200, 100))]
MENU = [('action', 'N1', '閉じる')]
