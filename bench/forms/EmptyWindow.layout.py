# A window of Yostrane's size with nothing in it, the baseline of the repaint
# benchmark; the build writes its form.
FORM = dict(name='Form1', caption='Empty', width=880, height=530)
CONTROLS = []
MENU = [('action', 'N1', '終了')]
