# Window of Iskarel; tools/uigen.py writes Unit2.ui from it.
window = layout_of('../../shared/ui/layouts/coefficient_filter_window.layout.py')

FORM = dict(name='Form2', caption='Iskarel', width=1150, height=630)
CONTROLS = window['controls'](row_y=595, text_image_width=140)
MENU = window['menu'](save_input='N6', save_output='N7', play_menu='N5')

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    WAV3Click N4Click N2Click Button1Click ScrollBar1Change N6Click N7Click N8Click
    N9Click N1Click N10Click N11Click
'''
