# A window whose picture is not among the resources: loading it must fail
# cleanly, with controls already made before the picture and more after it.
FORM = dict(name='MissingPictureForm', caption='TestMissingPicture', width=200, height=120)
CONTROLS = [
    control('TLabel', 'Label1', (10, 10, 80, 20), text='前'),
    control('TPanel', 'Panel1', (10, 35, 80, 40), children=[control('TButton', 'Button1', (5, 5, 60, 24), text='実行')]),
    control('TImage', 'Image1', (100, 10, 90, 60), picture=':/testforms/no-such-picture.png'),
    control('TImage', 'Image2', (100, 75, 90, 40), picture=':/shared/pictures/logo.png', stretch=True),
    control('TScrollBar', 'ScrollBar1', (10, 90, 80, 17), vertical=False, min=0, max=10, position=5),
]
MENU = [('action', 'N1', '閉じる')]
