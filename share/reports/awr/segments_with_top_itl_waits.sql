--| The segments with the most interested transaction list (ITL) waits in the interval (top 25), with their
--| share of these waits over all segments AWR captured. A session waits for an ITL slot when too many
--| transactions change one block at once; raising INITRANS (and PCTFREE) for the segment and rebuilding it
--| removes the waits.
select *
  from (select nvl(o.object_name, 'obj# ' || s.obj#) object_name,
               o.owner "Owner",
               o.subobject_name "Subobject Name",
               o.object_type "Object Type",
               o.tablespace_name "Tablespace",
               s.value "ITL Waits",
               decode(s.total, 0, 0, 100 * s.value / s.total) "Percent of Total ITL Waits"
          from (select ts#, obj#, dataobj#,
                       sum(itl_waits_delta) value,
                       sum(sum(itl_waits_delta)) over () total
                  from dba_hist_seg_stat
                 where dbid = :pDbId
                   and instance_number = :pInstNum
                   and snap_id > :pBgnSnap
                   and snap_id <= :pEndSnap
                 group by ts#, obj#, dataobj#) s,
               -- A segment dropped before its name was captured still counts, shown by object number.
               dba_hist_seg_stat_obj o
         where s.value > 0
           and o.dbid (+) = :pDbId
           and o.ts# (+) = s.ts#
           and o.obj# (+) = s.obj#
           and o.dataobj# (+) = s.dataobj#
         order by s.value desc, o.owner, o.object_name, o.subobject_name)
 where rownum <= 25
