<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="platformer" tilewidth="30" tileheight="30" tilecount="12" columns="12">
 <image source="platformer.png" width="360" height="30"/>
</tileset>
