# Impulse-response window of Jovantis: the taps of the last design as stems.
FORM = dict(name='Form2', caption='インパルス応答', width=800, height=260)

CONTROLS = [
    control('TPaintBox', 'PaintBox1', (0, 0, 800, 260)),
    control('TPaintBox', 'PaintBox2', (20, 20, 760, 220)),
]

MENU = [
    ('action', 'N1', '閉じる'),
    ('action', 'N2', 'ヘルプ'),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = 'Form2Paint N1Click'
