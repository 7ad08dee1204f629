# Window of Halvenor; tools/uigen.py writes Unit2.ui from it.
window = layout_of('../../shared/ui/layouts/coefficient_filter_window.layout.py')

FORM = dict(name='Form2', caption='Halvenor', width=1150, height=630)
# The bottom row stands at 590, and the completion text's image is narrower
# than its paint box.
CONTROLS = window['controls'](row_y=590, text_image_width=120)
MENU = window['menu'](save_input='N5', save_output='N6', play_menu='N7')

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    WAV3Click N4Click N2Click Button1Click ScrollBar1Change N5Click N6Click N8Click
    N9Click N1Click N10Click N11Click
'''
