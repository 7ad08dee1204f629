# The main window of a two-window test program: Exit and a button that shows
# the second window.
FORM = dict(name='ViewerForm', caption='Viewer', width=240, height=120)
CONTROLS = [control('TButton', 'Button1', (10, 10, 100, 28), text='表示')]
MENU = [('action', 'N1', '終了')]
