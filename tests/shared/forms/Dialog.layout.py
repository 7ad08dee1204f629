# The second window of a two-window test program: its Close item only hides it.
FORM = dict(name='DialogForm', caption='Dialog', width=200, height=100)
CONTROLS = [control('TLabel', 'Label1', (10, 10, 100, 20), text='0')]
MENU = [('action', 'N1', '閉じる')]
