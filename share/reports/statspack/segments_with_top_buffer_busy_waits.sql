--| The segments with the most buffer busy waits between the two snapshots, at most 50: sessions
--| waiting for a block another session is reading in or changing. Busy tables with many inserters
--| point to too few freelists, busy indexes to ever-increasing keys. The percentage is of the buffer
--| busy waits of all segments the snapshots captured.
select s.segment_name, s.tablespace_name "Tablespace", s.object_type "Object Type",
       s.waits "Buffer Busy Waits",
       decode(s.total, 0, 0, round(100 * s.waits / s.total, 2)) "Percent of Captured Total"
  from (select *
          from (select o.owner || '.' || o.object_name ||
                       decode(o.subobject_name, null, null, '.' || o.subobject_name) segment_name,
                       o.tablespace_name, o.object_type,
                       decode(sign(e.buffer_busy_waits - nvl(b.buffer_busy_waits, 0)), -1, e.buffer_busy_waits,
                              e.buffer_busy_waits - nvl(b.buffer_busy_waits, 0)) waits,
                       sum(decode(sign(e.buffer_busy_waits - nvl(b.buffer_busy_waits, 0)), -1, e.buffer_busy_waits,
                                  e.buffer_busy_waits - nvl(b.buffer_busy_waits, 0))) over () total
                  from stats$seg_stat e, stats$seg_stat b, stats$seg_stat_obj o
                 where e.snap_id = :pEndSnap
                   and e.dbid = :pDbId
                   and e.instance_number = :pInstNum
                   and b.snap_id(+) = :pBgnSnap
                   and b.dbid(+) = e.dbid
                   and b.instance_number(+) = e.instance_number
                   and b.dataobj#(+) = e.dataobj#
                   and b.obj#(+) = e.obj#
                   and o.dataobj# = e.dataobj#
                   and o.obj# = e.obj#
                   and o.dbid = e.dbid
                 order by waits desc, segment_name)
         where waits > 0
           and rownum <= 50) s
 order by s.waits desc, s.segment_name
