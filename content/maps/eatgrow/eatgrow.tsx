<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="eatgrow" tilewidth="40" tileheight="40" tilecount="6" columns="6">
 <image source="eatgrow.png" width="240" height="40"/>
</tileset>
